#include <gtest/gtest.h>

#include "support/scripted_messages.h"

using namespace dorvek;
using namespace dorvek::testing;
using B = DialogButton;

TEST(ButtonSpecification, ProgramSpecifications) {
    const struct {
        const char16_t* spec;
        std::vector<DialogButton> buttons;
        int icon;
        int defaultButton;
        bool suppressible;
        QStringList sounds;
    } cases[] = {
        {u"Tamam1", {B::Ok}, 0, 1, true, {}},
        {u"TamamHata1", {B::Ok}, 16, 1, true, {"HUyari.wav", "Unlem.wav"}},
        {u"TamamUyarı1", {B::Ok}, 48, 1, true, {"HUyari.wav", "Unlem.wav"}},
        {u"Tamamİptal2", {B::Ok, B::Cancel}, 0, 2, false, {}},
        {u"EvetHayır2", {B::Yes, B::No}, 0, 2, false, {}},
        {u"EvetHayırSoru2", {B::Yes, B::No}, 32, 2, false, {"soru.wav"}},
        {u"EvetHayırUyarı2", {B::Yes, B::No}, 48, 2, false, {"HUyari.wav", "Unlem.wav"}},
        {u"EVETHAYIRİPTAL3", {B::Yes, B::No, B::Cancel}, 0, 3, false, {}},
        {u"DurDurYeniden deneGözardı et", {B::Abort, B::Retry, B::Ignore}, 16, 1, false, {}},
        {u"DurHata", {B::Ok}, 32, 1, false, {"HUyari.wav", "Unlem.wav"}},  // 16 + 16 adds up
        {u"Yeniden deneİptalİnformasyon", {B::Retry, B::Cancel}, 64, 1, false, {"Reminder.wav"}},
        {u"xyz", {B::Ok}, 0, 1, false, {}},
    };
    for (const auto& c : cases) {
        const QString spec = QString::fromUtf16(c.spec);
        const DialogStyle style = ParseButtonSpecification(spec);
        EXPECT_EQ(style.buttons, c.buttons) << spec.toStdString();
        EXPECT_EQ(style.iconValue, c.icon) << spec.toStdString();
        EXPECT_EQ(style.defaultButton, c.defaultButton) << spec.toStdString();
        EXPECT_EQ(style.suppressible, c.suppressible) << spec.toStdString();
        EXPECT_EQ(style.sounds, c.sounds) << spec.toStdString();
    }
}

TEST(MessageService, SuppressedDialogAnswersOkButStillSounds) {
    MessageFixture f;
    f.state.writtenMessages = false;
    EXPECT_EQ(f.messages.ShowMessageBox("Kolon hatalı", "HATA", "TamamHata1"), "T");
    EXPECT_TRUE(f.platform.dialogs.empty());
    EXPECT_EQ(f.platform.sounds,
              (std::vector<QString>{"/prog/Ses/HUyari.wav", "/prog/Ses/Unlem.wav"}));
    // Questions are never suppressed.
    EXPECT_EQ(f.messages.ShowMessageBox("Devam?", "SORU", u"EvetHayırSoru2"_qs), "H");
    ASSERT_EQ(f.platform.dialogs.size(), 1u);
}

TEST(MessageService, AnswerLettersAndClosing) {
    MessageFixture f;
    f.platform.Answer(B::Yes);
    EXPECT_EQ(f.messages.ShowMessageBox("q", "SORU", u"EvetHayırSoru2"_qs), "E");
    f.platform.Answer(B::Cancel);
    EXPECT_EQ(f.messages.ShowMessageBox("q", "SORU", u"Tamamİptal2"_qs), u"İ"_qs);
    f.platform.Answer(std::nullopt);
    EXPECT_EQ(f.messages.ShowMessageBox("q", "SORU", u"Tamamİptal2"_qs), u"İ"_qs);
    EXPECT_EQ(f.platform.dialogs[0].caption, "SORU");
}

TEST(MessageService, BlankMessageShowsAndPlaysNothing) {
    MessageFixture f;
    f.state.pendingExtraSound = "YKesitYetersiz.wav";
    f.messages.ShowMessageBox(" \r\n ", "HATA", "TamamHata1");
    EXPECT_TRUE(f.platform.dialogs.empty());
    EXPECT_TRUE(f.platform.sounds.empty());
    EXPECT_EQ(f.state.pendingExtraSound, "YKesitYetersiz.wav");
}

TEST(MessageService, NoticeCarriesItsOwnExtraSound) {
    MessageFixture f;
    f.state.pendingExtraSound = "Eski.wav";
    EXPECT_EQ(f.messages.Show({"Kesit yetersiz", "UYARI", u"TamamUyarı1"_qs, "YKesitYetersiz.wav"}),
              "T");
    EXPECT_EQ(f.platform.sounds,
              std::vector<QString>(
                  {"/prog/Ses/HUyari.wav", "/prog/Ses/Unlem.wav", "/prog/Ses/YKesitYetersiz.wav"}));
    EXPECT_TRUE(f.state.pendingExtraSound.isEmpty());
    ASSERT_EQ(f.platform.dialogs.size(), 1u);
    EXPECT_EQ(f.platform.dialogs[0].caption, "UYARI");
}

TEST(MessageService, PendingExtraSoundPlaysAfterIconSoundsOnce) {
    MessageFixture f;
    f.state.pendingExtraSound = "YKesitYetersiz.wav";
    f.messages.ShowMessageBox("  Kesit yetersiz\r", "UYARI", u"TamamUyarı1"_qs);
    EXPECT_EQ(f.platform.sounds.back(), "/prog/Ses/YKesitYetersiz.wav");
    EXPECT_EQ(f.platform.sounds.size(), 3u);
    EXPECT_TRUE(f.state.pendingExtraSound.isEmpty());
    EXPECT_EQ(f.platform.dialogs.at(0).message, "Kesit yetersiz");
    f.state.soundsOn = false;
    f.messages.ShowMessageBox("x", "UYARI", u"TamamUyarı1"_qs);
    EXPECT_EQ(f.platform.sounds.size(), 3u);
}
