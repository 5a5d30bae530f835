#include "control_map.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

namespace dorvek {

namespace {

constexpr int kMaxRows = 80;
constexpr int kMaxColumns = 12;

QString Line(const QWidget* window, const QString& name, QRect global, const QString& text) {
    QString clean = text;
    clean.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
        .arg(window->objectName(), name)
        .arg(global.x())
        .arg(global.y())
        .arg(global.width())
        .arg(global.height())
        .arg(clean);
}

QString TextOf(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->currentText();
    return widget->windowTitle();
}

// The part of a rectangle of `widget` (its own coordinates) that is shown, on the screen.
QRect Shown(const QWidget* widget, QRect rect) {
    const QRect visible = widget->visibleRegion().boundingRect().intersected(rect);
    if (visible.isEmpty()) return {};
    return QRect(widget->mapToGlobal(visible.topLeft()), visible.size());
}

void DescribeItems(const QWidget* window, const QAbstractItemView* view, QString& out) {
    const QAbstractItemModel* model = view->model();
    if (model == nullptr) return;
    const QWidget* viewport = view->viewport();
    for (int row = 0; row < std::min(model->rowCount(), kMaxRows); ++row)
        for (int column = 0; column < std::min(model->columnCount(), kMaxColumns); ++column) {
            const QModelIndex index = model->index(row, column);
            const QRect shown = Shown(viewport, view->visualRect(index));
            if (shown.isEmpty()) continue;
            out += Line(window, view->objectName() + QStringLiteral("[%1,%2]").arg(row).arg(column),
                        shown, index.data().toString());
        }
}

}  // namespace

ControlMap::ControlMap(const QString& path, QObject* parent) : QObject(parent), path_(path) {
    timer_.setInterval(200);
    connect(&timer_, &QTimer::timeout, this, [this] { Write(); });
    timer_.start();
}

QString ControlMap::Describe() {
    QString out;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        // Qt's own boxes carry no name: their class stands for it, and their buttons by text.
        if (window->objectName().isEmpty())
            window->setObjectName(QString::fromLatin1(window->metaObject()->className()));
        // A window's text is its native id (for xprop and the window manager) and its title.
        out += Line(window, window->objectName(), window->frameGeometry(),
                    QStringLiteral("0x%1 ").arg(window->winId(), 0, 16) + window->windowTitle());
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isVisible() || widget->window() != window) continue;
            QString name = widget->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) {
                if (qobject_cast<QAbstractButton*>(widget) == nullptr) continue;
                name = QStringLiteral("button");
            }
            const QRect shown = Shown(widget, widget->rect());
            if (shown.isEmpty()) continue;
            out += Line(window, name, shown, TextOf(widget));
            if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
                DescribeItems(window, view, out);
            if (const auto* pages = qobject_cast<const QTabWidget*>(widget)) {
                const QTabBar* bar = pages->tabBar();
                for (int tab = 0; tab < bar->count(); ++tab) {
                    const QRect tabShown = Shown(bar, bar->tabRect(tab));
                    if (!tabShown.isEmpty())
                        out += Line(window, name + QStringLiteral("[%1]").arg(tab), tabShown,
                                    bar->tabText(tab));
                }
            }
        }
    }
    return out;
}

void ControlMap::Write() {
    const QString text = Describe();
    if (text == written_) return;
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(text.toUtf8());
    if (file.commit()) written_ = text;
}

}  // namespace dorvek
