#include "common/message_service.h"

#include <cstdio>

#include "common/turkish_text.h"

namespace dorvek {

std::optional<DialogButton> HeadlessMessagePlatform::ShowDialog(const DialogRequest& request) {
    if (echoDialogs_)
        std::fprintf(stderr, "%s: %s\n", qPrintable(request.caption), qPrintable(request.message));
    return std::nullopt;
}

DialogStyle ParseButtonSpecification(const QString& specification) {
    const QString spec = TurkishLower(specification);
    DialogStyle style;
    using B = DialogButton;
    // Later matches override earlier ones.
    const struct {
        const char16_t* text;
        std::vector<DialogButton> buttons;
    } buttonSets[] = {
        {u"tamam", {B::Ok}},
        {u"tamamiptal", {B::Ok, B::Cancel}},
        {u"durduryeniden deneyoksay", {B::Abort, B::Retry, B::Ignore}},
        {u"durduryeniden denegözardı et", {B::Abort, B::Retry, B::Ignore}},
        {u"evethayır", {B::Yes, B::No}},
        {u"evethayıriptal", {B::Yes, B::No, B::Cancel}},
        {u"yeniden deneiptal", {B::Retry, B::Cancel}},
    };
    for (const auto& set : buttonSets)
        if (spec.contains(QString::fromUtf16(set.text))) style.buttons = set.buttons;

    // Icon values add up, they are not combined.
    const struct {
        const char16_t* text;
        int value;
        QStringList sounds;
    } icons[] = {
        {u"dur", 16, {}},
        {u"soru", 32, {QStringLiteral("soru.wav")}},
        {u"uyarı", 48, {QStringLiteral("HUyari.wav"), QStringLiteral("Unlem.wav")}},
        {u"hata", 16, {QStringLiteral("HUyari.wav"), QStringLiteral("Unlem.wav")}},
        {u"informasyon", 64, {QStringLiteral("Reminder.wav")}},
    };
    for (const auto& icon : icons) {
        if (spec.contains(QString::fromUtf16(icon.text))) {
            style.iconValue += icon.value;
            style.sounds += icon.sounds;
        }
    }

    style.suppressible = spec.contains(u'1');
    if (spec.contains(u'2'))
        style.defaultButton = 2;
    else if (spec.contains(u'3'))
        style.defaultButton = 3;
    return style;
}

QString AnswerLetter(DialogButton button) {
    switch (button) {
        case DialogButton::Ok:
            return QStringLiteral("T");
        case DialogButton::Cancel:
            return QStringLiteral("İ");
        case DialogButton::Abort:
            return QStringLiteral("D");
        case DialogButton::Retry:
            return QStringLiteral("Y");
        case DialogButton::Ignore:
            return QStringLiteral("G");
        case DialogButton::Yes:
            return QStringLiteral("E");
        case DialogButton::No:
            return QStringLiteral("H");
    }
    return QStringLiteral(" ");
}

namespace {
bool IsBlankOrControl(QChar c) {
    return c.unicode() <= 32;
}

QString TrimBlanksAndControls(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && IsBlankOrControl(text[first])) ++first;
    while (last > first && IsBlankOrControl(text[last - 1])) --last;
    return text.mid(first, last - first);
}
}  // namespace

QString MessageService::ShowMessageBox(const QString& message, const QString& caption,
                                       const QString& specification) {
    return Show({message, caption, specification, QString()});
}

QString MessageService::Show(const MessageNotice& notice) {
    const QString text = TrimBlanksAndControls(notice.message);
    if (text.isEmpty()) return QString();
    const QString& caption = notice.caption;
    const QString key = caption + u'\n' + text;
    if (onceDepth_ > 0)
        for (const auto& [told, answer] : told_)
            if (told == key) {
                state_.pendingExtraSound.clear();  // it was meant for this dialog
                return answer;
            }

    const DialogStyle style = ParseButtonSpecification(notice.specification);
    for (const QString& sound : style.sounds) PlayProgramSound(sound);
    const QString extraSound =
        notice.extraSound.isEmpty() ? state_.pendingExtraSound : notice.extraSound;
    if (!extraSound.isEmpty()) PlayProgramSound(extraSound);
    state_.pendingExtraSound.clear();

    if (style.suppressible && !state_.writtenMessages) return Answered(key, QStringLiteral("T"));

    const std::optional<DialogButton> answer = platform_.ShowDialog({text, caption, style});
    if (!answer) {
        // Closing the box counts as its cancel button where it has one.
        for (DialogButton b : style.buttons)
            if (b == DialogButton::Cancel) return Answered(key, AnswerLetter(b));
        return Answered(key, style.buttons.size() == 1 ? AnswerLetter(style.buttons.front())
                                                       : QStringLiteral(" "));
    }
    return Answered(key, AnswerLetter(*answer));
}

QString MessageService::Answered(const QString& key, const QString& answer) {
    if (onceDepth_ > 0) told_.emplace_back(key, answer);
    return answer;
}

void MessageService::PlaySoundFile(const QString& path, bool enabled) {
    if (enabled) platform_.PlaySound(path);
}

}  // namespace dorvek
