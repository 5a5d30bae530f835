#pragma once
// The project's two lists of load combinations: the standard list generated from the presence
// fields, the user's own list with its check, and the combination list of the column window.
#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "combinations/combination_text.h"

namespace dorvek {

// The AnaVeriler values the combinations work on.
struct CombinationSettings {
    LoadCaseFields presence;       // Fk1 ... Fk9
    QString standardCombinations;  // YukBirlesimleri: " 1)Fd=1.4G+1.6Q" lines
    QString customCombinations;    // YukBirlesimleriOzel: the user's lines
};

inline constexpr int kMaxStandardCombinations = 20;
// The user's own combinations a project may hold: each is designed for every column, so a list
// pasted by mistake (thousands of lines) would hold a run for minutes.
inline constexpr int kMaxCustomCombinations = 256;
// The longest combination line: a line over it is no combination of the load cases.
inline constexpr int kMaxCombinationLineLength = 255;

// Regenerates the standard list. `changedList` is the presence list whose change started the
// generation; nothing when the load page is shown or left. A change of Ex, Ey, Wx or Wy copies
// its field to the other direction first. Returns the settings with the paired fields and the
// new standard list; storing the row is the caller's.
CombinationSettings GenerateStandardCombinations(const CombinationSettings& settings,
                                                 std::optional<LoadCase> changedList);

inline const QString kCombinationErrorMark = QStringLiteral("<-HATA");

struct UserCombinationsCheck {
    QString customCombinations;  // the list with old marks cut and the failing line marked
    // Text of the error to show (the failing line + "\rhatalı"); the caller sounds the beep
    // and shows it. Nothing when every line passed.
    std::optional<QString> error;
};

// Checks the user's lines in order, stopping at the first failing one; a line after the first
// kMaxCustomCombinations fails with the count as its reason.
UserCombinationsCheck CheckUserCombinations(const CombinationSettings& settings);

// Key filter of the user's list: the character to put into the list, or nothing to drop it.
std::optional<QChar> FilterCombinationKey(QChar typed);

// A message for the caller to show through the message service.
struct CombinationNotice {
    QString message;
    QString caption;
    QString specification;
};

struct CombinationList {
    QStringList items;  // standard lines as stored, then "k)" + custom line
    std::vector<CombinationNotice> notices;
};

// The combination list of the column window from both memos. Custom lines still marked
// "<-HATA" are left out and each gives a notice; lines past kMaxCustomCombinations are left out
// with one notice.
CombinationList FillCombinationList(const QString& standardCombinations,
                                    const QString& customCombinations);

}  // namespace dorvek
