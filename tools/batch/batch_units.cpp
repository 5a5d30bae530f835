// dorvek-batch --units: the unit change of the column window on a whole project.
#include "batch.h"

namespace dorvek::batch {

int ChangeUnitsOfProject(Project& project, const Arguments& arguments, Console& console) {
    // The faulty line is named in the message; the project stays exactly as it was.
    const UnitChangeOutcome outcome = ChangeProjectUnits(project, *arguments.units, {false});
    const QString saved =
        arguments.noSave ? QStringLiteral("; proje değiştirilmedi (--no-save)") : QString();
    if (!outcome) {
        console.ErrLine(QStringLiteral("HATA: ") + outcome.error);
        console.Out(QStringLiteral("Sonuç: birimler değiştirilmedi (çıkış kodu 1)") + saved +
                    QLatin1Char('\n'));
        return kStoppedOnError;
    }
    const auto text = [](const ProjectUnits& units) {
        return QString::fromStdString(units.force) + QLatin1Char(',') +
               QString::fromStdString(units.length);
    };
    console.Out(QStringLiteral("Birimler değiştirildi: %1 -> %2, %3 kolon\n")
                    .arg(text(outcome.from), text(outcome.to))
                    .arg(outcome.columns));
    console.Out(QStringLiteral("Sonuç: birimler değiştirildi (çıkış kodu 0)") + saved +
                QLatin1Char('\n'));
    return kFinished;
}

}  // namespace dorvek::batch
