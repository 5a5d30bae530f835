#pragma once
// Pictures of the settings window drawn by our own code: the seven section types with their
// dimensions marked (written into the program folder's "Yardim" folder at build time), the
// column section of the limits page and the material models of the class pages.
#include <QImage>
#include <QString>

namespace dorvek {

// The section type named by a tag of the limits page ("Dikdörtgen", "Daire", "Halka", "Çokgen",
// "LITC", "Kutu", "Sekizgen"), drawn with the dimensions that its minima limit.
QImage SectionTypePicture(const QString& sectionType);
// A rectangular column section with bars, cover and stirrup.
QImage ColumnSectionPicture();
// Stress-strain model of concrete (parabola and rectangle, the equivalent block).
QImage ConcreteModelPicture();
// Elastic-perfectly plastic model of steel.
QImage SteelModelPicture();

}  // namespace dorvek
