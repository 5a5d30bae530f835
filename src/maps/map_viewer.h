#pragma once
// The earthquake map viewer TDorvDepH (form name "DorvDepH"): the country map and one map per
// province, bitmaps of the program folder's "DepremHaritalari" folder. A list of the maps that a
// letter button narrows, next and previous, the zone name under the mouse read from the pixel
// colour, and panning by dragging the map.
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

#include "app/form_helpers.h"
#include "common/message_service.h"
#include "common/process_state.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace dorvek {

inline const QString kMapExtensions = QStringLiteral("jpg,jpeg,bmp,ico,emf,wmf");
inline const QString kCountryMap = QStringLiteral("Türkiye");

// The text of Label1 for a pixel colour of a map: the zone, the province border, or empty.
QString ZoneText(QRgb colour);

// The map names of folder entries, in entry order: the first letter upper-cased by the Turkish
// rules, the part before the first "." kept, empty names dropped. A letter keeps only the names
// beginning with it whose extension occurs in the extension list; a blank letter keeps all.
QStringList MapNames(const QStringList& entries, const QString& letter, const QString& extensions);

class TDorvDepH : public QDialog {
  public:
    // screen: the size the main window recorded at start-up; the window shrinks to it.
    TDorvDepH(const ProcessState& state, MessageService& messages, QSize screen,
              QWidget* parent = nullptr);

    QString MapFolder() const;

    void FormShow();
    void FillMapList(const QString& letter, const QString& extensions);
    void ComboBox1Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void SpeedButton1Click(QToolButton* clicked);
    void Image1MouseDown(int x, int y);
    void Image1MouseUp();
    void Image1MouseMove(int x, int y, bool leftButtonHeld);
    void BitBtn7Click();

    // The picture on show; null after a failed load.
    const QImage& Picture() const { return picture_; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormCreate(QSize screen);
    void BuildControls();
    void ConnectControls();
    void AddSorted(const QString& name);
    void SelectAndLoad(int index);
    void SetListBackground(const QColor& colour);
    bool LoadPicture(const QString& path);

    const ProcessState& state_;
    MessageService& messages_;
    QImage picture_;
    DragAnchor anchor_;

    QWidget* page_ = nullptr;
    std::vector<QToolButton*> speedButtons_;
    QPushButton* bitBtn1_ = nullptr;
    QPushButton* bitBtn2_ = nullptr;
    QPushButton* bitBtn7_ = nullptr;
    QComboBox* comboBox1_ = nullptr;
    QScrollArea* scrollBox1_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QLineEdit* edit3_ = nullptr;
};

}  // namespace dorvek
