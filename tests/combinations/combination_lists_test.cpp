/*
 * Checks three things: how the presence fields of CombinationSettings shape the numbered standard
 * combination list, how typed custom combinations are checked and marked, and how both memos merge
 * into the numbered list shown for a column. The Settings helper fills the nine presence fields in
 * the order G, Q, Ex, Ey, Wx, Wy, T, H, S, and StandardLines splits the generated memo so that
 * counts and single lines can be compared. GenerateStandardCombinations takes an optional changed
 * load case, which can copy one direction's field onto its pair before the list is built.
 * CheckUserCombinations returns an optional error text together with the memo with its "<-HATA"
 * marks rewritten, and FillCombinationList turns both memos into items and notices.
 */
#include "combinations/combination_lists.h"

#include <gtest/gtest.h>

#include "support/scripted_messages.h"

using namespace dorvek;

namespace {

// Arguments follow the order of the presence array: g, q, ex, ey, wx, wy, t, h, s; every other
// field of CombinationSettings keeps its default.
CombinationSettings Settings(const char* g, const char* q, const char* ex, const char* ey,
                             const char* wx, const char* wy, const char* t, const char* h,
                             const char* s) {
    CombinationSettings settings;
    settings.presence = {QString::fromUtf8(g),  QString::fromUtf8(q),  QString::fromUtf8(ex),
                         QString::fromUtf8(ey), QString::fromUtf8(wx), QString::fromUtf8(wy),
                         QString::fromUtf8(t),  QString::fromUtf8(h),  QString::fromUtf8(s)};
    return settings;
}

// With no changed case, the presence fields are used as given and no pair is copied.
QStringList StandardLines(const CombinationSettings& settings,
                          std::optional<LoadCase> changed = std::nullopt) {
    return SplitMemoLines(GenerateStandardCombinations(settings, changed).standardCombinations);
}

}  // namespace

TEST(StandardCombinations, EveryCaseWithoutLiquidGivesTwentyLines) {
    const QStringList expected = {
        " 1)Fd=1.4G+1.6Q",       " 2)Fd=1.0G+1.2Q+1.2T",  " 3)Fd=1.0G+1.0Q+1.0Ex",
        " 4)Fd=1.0G+1.0Q-1.0Ex", " 5)Fd=0.9G+1.0Ex",      " 6)Fd=0.9G-1.0Ex",
        " 7)Fd=1.0G+1.0Q+1.0Ey", " 8)Fd=1.0G+1.0Q-1.0Ey", " 9)Fd=0.9G+1.0Ey",
        "10)Fd=0.9G-1.0Ey",      "11)Fd=1.0G+1.3Q+1.3Wx", "12)Fd=1.0G+1.3Q-1.3Wx",
        "13)Fd=0.9G+1.3Wx",      "14)Fd=0.9G-1.3Wx",      "15)Fd=1.0G+1.3Q+1.3Wy",
        "16)Fd=1.0G+1.3Q-1.3Wy", "17)Fd=0.9G+1.3Wy",      "18)Fd=0.9G-1.3Wy",
        "19)Fd=1.4G+1.6Q+1.6H",  "20)Fd=0.9G+1.6H",
    };
    const CombinationSettings settings =
        Settings("Var", "Var", "Var", "Var", "Var", "Var", "Var", "Var", "Yok");
    // The generated memo joins its lines with "\r\n" and has no break after the last one; with no
    // changed case the presence array comes back unchanged.
    const CombinationSettings generated = GenerateStandardCombinations(settings, std::nullopt);
    EXPECT_EQ(generated.standardCombinations, expected.join("\r\n"));
    EXPECT_EQ(generated.presence, settings.presence);
}

TEST(StandardCombinations, ListFollowsThePresentCases) {
    EXPECT_EQ(
        StandardLines(Settings("Var", "Var", "Yok", "Yok", "Yok", "Yok", "Var", "Yok", "Yok")),
        QStringList({" 1)Fd=1.4G+1.6Q", " 2)Fd=1.0G+1.2Q+1.2T"}));
    // G, Q and T take part whatever their fields hold.
    EXPECT_EQ(StandardLines(Settings("Yok", "Yok", "Yok", "Yok", "Yok", "Yok", "Yok", "Yok", "Yok"))
                  .size(),
              2);

    const QStringList withoutH =
        StandardLines(Settings("Var", "Var", "Var", "Var", "Var", "Var", "Var", "Yok", "Yok"));
    ASSERT_EQ(withoutH.size(), 18);
    EXPECT_EQ(withoutH[9], "10)Fd=0.9G-1.0Ey");
    EXPECT_EQ(withoutH[17], "18)Fd=0.9G-1.3Wy");

    // An older file may hold Ex without Ey; showing the page copies nothing.
    const QStringList exOnly =
        StandardLines(Settings("Var", "Var", "Var", "Yok", "Yok", "Yok", "Var", "Yok", "Yok"));
    EXPECT_EQ(exOnly.size(), 6);
    EXPECT_TRUE(exOnly.filter("Ey").isEmpty());
    EXPECT_EQ(exOnly.filter("Ex").size(), 4);
}

// S counts as present unless its field is exactly "Yok", the empty string included. "+1.4S" is
// then appended to every line that does not start from 0.9G, and the line count stays at 20.
TEST(StandardCombinations, LiquidUnlessExactlyYok) {
    for (const char* liquid : {"", "Var"}) {
        const QStringList lines =
            StandardLines(Settings("Var", "Var", "Var", "Var", "Var", "Var", "Var", "Var", liquid));
        ASSERT_EQ(lines.size(), 20) << liquid;
        for (const QString& line : lines) {
            // The 0.9G combinations never carry S.
            EXPECT_NE(line.contains("0.9G"), line.endsWith("+1.4S")) << line.toStdString();
        }
        EXPECT_EQ(lines[0], " 1)Fd=1.4G+1.6Q+1.4S");
        EXPECT_EQ(lines[18], "19)Fd=1.4G+1.6Q+1.6H+1.4S");
    }
}

// Each row gives the changed case, the four direction fields before the call, and the fields
// expected after it. Ey copies its "Yok" onto Ex, and Ex copies its "Var" onto Ey. Wx copies "Yok"
// onto Wy, and Wy copies "Var" onto Wx. A change of H leaves all four fields as they were.
TEST(StandardCombinations, ChangedDirectionIsCopiedToItsPair) {
    const struct {
        LoadCase changed;
        const char* ex;
        const char* ey;
        const char* wx;
        const char* wy;
        const char* exAfter;
        const char* eyAfter;
        const char* wxAfter;
        const char* wyAfter;
    } cases[] = {
        {LoadCase::Ey, "Var", "Yok", "Yok", "Yok", "Yok", "Yok", "Yok", "Yok"},
        {LoadCase::Ex, "Var", "Yok", "Yok", "Yok", "Var", "Var", "Yok", "Yok"},
        {LoadCase::Wx, "Yok", "Yok", "Yok", "Var", "Yok", "Yok", "Yok", "Yok"},
        {LoadCase::Wy, "Yok", "Yok", "Yok", "Var", "Yok", "Yok", "Var", "Var"},
        {LoadCase::H, "Var", "Yok", "Yok", "Var", "Var", "Yok", "Yok", "Var"},
    };
    for (const auto& c : cases) {
        const CombinationSettings generated = GenerateStandardCombinations(
            Settings("Var", "Var", c.ex, c.ey, c.wx, c.wy, "Var", "Var", "Yok"), c.changed);
        const auto& p = generated.presence;
        EXPECT_EQ(p[LoadCaseIndex(LoadCase::Ex)], c.exAfter);
        EXPECT_EQ(p[LoadCaseIndex(LoadCase::Ey)], c.eyAfter);
        EXPECT_EQ(p[LoadCaseIndex(LoadCase::Wx)], c.wxAfter);
        EXPECT_EQ(p[LoadCaseIndex(LoadCase::Wy)], c.wyAfter);
    }
    // Setting Ey to "Yok" clears Ex too, so no earthquake line is left.
    const QStringList lines = StandardLines(
        Settings("Var", "Var", "Var", "Yok", "Yok", "Yok", "Var", "Yok", "Yok"), LoadCase::Ey);
    EXPECT_EQ(lines.size(), 2);
}

// A memo that passes is returned byte for byte, including its final "\r\n". An empty memo gives no
// error.
TEST(UserCombinations, ValidListIsLeftAsItIs) {
    CombinationSettings settings =
        Settings("Var", "Var", "Var", "Var", "Yok", "Yok", "Var", "Yok", "Yok");
    settings.customCombinations = "Fd=1.0G+1.0Q+1.0Ex+0.3Ey\r\nFd=0.9G+1.0Ex+0.3Ey\r\n";
    const UserCombinationsCheck check = CheckUserCombinations(settings);
    EXPECT_FALSE(check.error);
    EXPECT_EQ(check.customCombinations, settings.customCombinations);

    settings.customCombinations.clear();
    EXPECT_FALSE(CheckUserCombinations(settings).error);
}

// An old "<-HATA" mark is taken off before the line is checked. The remaining "Fd=1.4G+1.6Q+" ends
// in a bare plus and fails, and the mark is put back, so the memo comes back unchanged.
TEST(UserCombinations, MarkedLineIsCheckedAgainAndMarkedAgain) {
    CombinationSettings settings =
        Settings("Var", "Var", "Var", "Var", "Yok", "Yok", "Var", "Yok", "Yok");
    settings.customCombinations = "Fd=1.4G+1.6Q+<-HATA";
    const UserCombinationsCheck check = CheckUserCombinations(settings);
    ASSERT_TRUE(check.error);
    // The error text is the failing line, then "\r", then "hatalı".
    EXPECT_EQ(*check.error, QStringLiteral("Fd=1.4G+1.6Q+\rhatalı"));
    EXPECT_EQ(check.customCombinations, "Fd=1.4G+1.6Q+<-HATA");
}

TEST(UserCombinations, StopsAtTheFirstFailingLine) {
    CombinationSettings settings =
        Settings("Var", "Var", "Var", "Var", "Yok", "Yok", "Var", "Yok", "Yok");
    // Old marks before the failing line go, those after it stay; the empty line is skipped.
    settings.customCombinations = "Fd=1.4G\r\nFd=1.0G<-HATA\r\n\r\nFd=1.0G+1.3Wx\r\nFd=x<-HATA\r\n";
    // Trace: the first line passes; the second loses its old mark and passes; the empty line is
    // skipped. The fourth fails because Wx is "Yok" in these settings, so it is marked. The fifth
    // is never checked and keeps its old mark.
    const UserCombinationsCheck check = CheckUserCombinations(settings);
    ASSERT_TRUE(check.error);
    EXPECT_EQ(*check.error, QStringLiteral("Fd=1.0G+1.3Wx\rhatalı"));
    EXPECT_EQ(check.customCombinations,
              "Fd=1.4G\r\nFd=1.0G\r\n\r\nFd=1.0G+1.3Wx<-HATA\r\nFd=x<-HATA\r\n");

    // A coefficient that does not read is an error like any other.
    settings.customCombinations = "Fd=1.4G+1,6Q";
    EXPECT_EQ(*CheckUserCombinations(settings).error, QStringLiteral("Fd=1.4G+1,6Q\rhatalı"));
}

// FilterCombinationKey returns the character to insert, or nothing to drop the key. Here f becomes
// F, g and q become G and Q, and d, digits, "=", "." and "+" pass as they are.
TEST(UserCombinations, KeyFilterShapesWhatIsTyped) {
    QString typed;
    for (QChar c : QStringLiteral("fd=1.4g+1.6q"))
        if (auto kept = FilterCombinationKey(c)) typed += *kept;
    EXPECT_EQ(typed, "Fd=1.4G+1.6Q");

    // Load-case letters e, w, s, h and t are upper-cased, and the direction letters X and Y and
    // the letter D are lower-cased. Backspace, return, "%", the apostrophe and "-" pass through.
    // Space, comma and every other letter, including "ş" and "A", are dropped.
    const struct {
        char16_t typed;
        std::optional<char16_t> kept;
    } cases[] = {{u'e', u'E'},   {u'w', u'W'}, {u's', u'S'},   {u'h', u'H'}, {u't', u'T'},
                 {u'X', u'x'},   {u'Y', u'y'}, {u'D', u'd'},   {u'x', u'x'}, {u'\b', u'\b'},
                 {u'\r', u'\r'}, {u'%', u'%'}, {u'\'', u'\''}, {u'-', u'-'}, {u' ', {}},
                 {u',', {}},     {u'a', {}},   {u'i', {}},     {u'ş', {}},   {u'A', {}}};
    for (const auto& c : cases) {
        const auto kept = FilterCombinationKey(QChar(c.typed));
        ASSERT_EQ(kept.has_value(), c.kept.has_value()) << int(c.typed);
        if (kept) {
            EXPECT_EQ(kept->unicode(), *c.kept) << int(c.typed);
        }
    }
}

// G, Q, Ex, Ey and T are present, giving 2 + 4 + 4 = 10 standard lines, and custom lines are
// numbered from 11. The line carrying "<-HATA" gives no item but one notice, and the empty line is
// skipped, so "Fd=0.9G" becomes number 12.
TEST(CombinationList, CustomLinesContinueTheNumbering) {
    const CombinationSettings standard = GenerateStandardCombinations(
        Settings("Var", "Var", "Var", "Var", "Yok", "Yok", "Var", "Yok", "Yok"), std::nullopt);
    const CombinationList list = FillCombinationList(
        standard.standardCombinations, "Fd=1.0G+1.0T\r\nFd=1.4G+<-HATA\r\n\r\nFd=0.9G\r\n");
    ASSERT_EQ(list.items.size(), 12);
    EXPECT_EQ(list.items[0], " 1)Fd=1.4G+1.6Q");
    EXPECT_EQ(list.items[9], "10)Fd=0.9G-1.0Ey");
    EXPECT_EQ(list.items[10], "11)Fd=1.0G+1.0T");
    EXPECT_EQ(list.items[11], "12)Fd=0.9G");

    ASSERT_EQ(list.notices.size(), 1u);
    const CombinationNotice& notice = list.notices[0];
    // A notice message is the line, then "\n\r", then the explanatory text.
    EXPECT_EQ(notice.message,
              QStringLiteral("Fd=1.4G+<-HATA\n\rÖzel yük birleşimi hatalı. Dikkate alınmadı."));

    // The column window is opened with written messages off; the notice is still shown.
    dorvek::testing::MessageFixture fixture;
    // ShowMessageBox still opens a dialog and returns "T" even with writtenMessages off. The
    // dialog has the caption "BİLGİ", a single Ok button and icon value 64.
    fixture.state.writtenMessages = false;
    EXPECT_EQ(fixture.messages.ShowMessageBox(notice.message, notice.caption, notice.specification),
              "T");
    ASSERT_EQ(fixture.platform.dialogs.size(), 1u);
    const DialogRequest& dialog = fixture.platform.dialogs[0];
    EXPECT_EQ(dialog.caption, QStringLiteral("BİLGİ"));
    EXPECT_EQ(dialog.style.buttons, std::vector<DialogButton>{DialogButton::Ok});
    EXPECT_EQ(dialog.style.iconValue, 64);
}

TEST(CombinationList, EmptyMemosGiveAnEmptyList) {
    // An empty standard memo and a custom memo holding only line breaks give no items and no
    // notices.
    const CombinationList list = FillCombinationList(QString(), "\r\n\r\n");
    EXPECT_TRUE(list.items.isEmpty());
    EXPECT_TRUE(list.notices.empty());
}

// A list pasted by mistake must not hold every run for minutes: the check refuses the line past
// the most the list may hold and the list of the run stops there, with one notice; a line too
// long to be a combination is refused like any other bad line.
TEST(UserCombinations, AListLongerThanTheMostAllowedStopsAtIt) {
    CombinationSettings settings =
        Settings("Var", "Var", "Var", "Var", "Yok", "Yok", "Var", "Yok", "Yok");
    QStringList lines;
    // Forty lines past the limit, each of which is valid on its own, so only their count can make
    // the check fail.
    for (int i = 0; i < kMaxCustomCombinations + 40; ++i) lines << QStringLiteral("Fd=1.0G+1.0Q");
    settings.customCombinations = lines.join(QStringLiteral("\r\n"));
    const UserCombinationsCheck check = CheckUserCombinations(settings);
    ASSERT_TRUE(check.error);
    EXPECT_TRUE(check.error->contains(QStringLiteral("en fazla 256 satır")));
    // The first line past the limit is the only one marked, and the marked memo keeps every line,
    // so its size matches the input.
    const QStringList marked = SplitMemoLines(check.customCombinations);
    EXPECT_EQ(marked[kMaxCustomCombinations - 1], QStringLiteral("Fd=1.0G+1.0Q"));
    EXPECT_EQ(marked[kMaxCustomCombinations], QStringLiteral("Fd=1.0G+1.0Q<-HATA"));
    EXPECT_EQ(marked.size(), lines.size());  // nothing the user wrote is dropped

    // The same over-long memo, put into the list directly, gives exactly kMaxCustomCombinations
    // items and a single notice.
    const CombinationList list = FillCombinationList(QString(), settings.customCombinations);
    EXPECT_EQ(list.items.size(), kMaxCustomCombinations);
    ASSERT_EQ(list.notices.size(), 1u);
    EXPECT_TRUE(list.notices[0].message.contains(QStringLiteral("ilk 256 tanesi")));

    // This single line is 7 + 60 × 5 = 307 characters long.
    settings.customCombinations = QStringLiteral("Fd=1.0G") + QStringLiteral("+0.0Q").repeated(60);
    EXPECT_TRUE(CheckUserCombinations(settings).error);
}
