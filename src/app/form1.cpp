// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include "axisdiagram.h"
#include "chartlayout.h"
#include "clientarea.h"
#include "form2.h"
#include "form3.h"
#include "guardedmenu.h"
#include "inputblocker.h"
#include "keepsizeacrossscreens.h"
#include "marker.h"
#include "optionbutton.h"
#include "placement.h"
#include "retainedsurface.h"
#include "shapewidget.h"
#include "surfaceframe.h"
#include "textlabel.h"
#include "twips.h"
#include "uifont.h"

#include <QButtonGroup>
#include <QIcon>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>

namespace {

// Layout, in twips of the client area.
constexpr double clientWidth = 9465;
constexpr double clientHeight = 5835;

struct ScaleOption {
    const char *caption;
    double left;
    int masshtab;
};
constexpr ScaleOption option3{"1:2", 240, chartLayout::scaleOneToTwo};
constexpr ScaleOption option1{"1:1", 960, chartLayout::scaleOneToOne};
constexpr ScaleOption option2{"2:1", 1680, chartLayout::scaleTwoToOne};

QColor toQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// A command of the main window runs only while the window takes input. Qt
// keeps the mouse and the keys from it behind a modal window, but a screen
// reader presses buttons and chooses menu entries by calling them directly.
template <typename Sender, typename Signal, typename Command>
void connectCommand(QWidget *window, Sender *sender, Signal signal, Command command) {
    QObject::connect(sender, signal, window, [window, command] {
        if (takesInput(*window)) {
            command();
        }
    });
}

} // namespace

Form1::Form1(ElapsedClock clock, QWidget *parent)
    : QMainWindow(parent)
    , Pic1(new SurfaceFrame(twips::toPixelSize(chartLayout::width, chartLayout::height),
                            QFrame::WinPanel | QFrame::Sunken, toQColor(chartLayout::background)))
    , client(new ClientArea(twips::toPixelSize(clientWidth, clientHeight)))
    , axes(std::make_unique<AxisDiagram>(client, client->surface()))
    , chartTracing(Pic1->surface())
    , aboutClock(std::move(clock)) {
    setWindowTitle(caption());
    setWindowIcon(icon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setCentralWidget(client);
    client->setAccessibleName(tr("Поле построения: щелчок рисует электрическую ось сердца"));

    // Above the diagram: the frame of the options, then the chart and the controls.
    Shape3 = new ShapeWidget(ShapeWidget::Kind::Rectangle, {120, 5280}, {120 + 2295, 5280 + 495},
                             QColor(), 1, client);
    buildChart();
    buildScaleOptions();
    buildCommands();
    buildMenu();

    // The layout's names, so that the controls can be found by them; the menu
    // and its entries have their own.
    Pic1->setObjectName(QStringLiteral("Pic1"));
    Label8->setObjectName(QStringLiteral("Label8"));
    Label9->setObjectName(QStringLiteral("Label9"));
    Shape3->setObjectName(QStringLiteral("Shape3"));
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3->setObjectName(QStringLiteral("Option3"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2->setObjectName(QStringLiteral("Command2"));

    setTabOrder(Pic1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Option3);
    setTabOrder(Option3, Option1);
    setTabOrder(Option1, Option2);
    axes->continueTabOrder(Option2);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    load();

    adjustSize();
    keepSizeAcrossScreens(*this);
    placeOnPrimaryScreen(*this, size());
    Pic1->setFocus();
}

bool Form1::event(QEvent *event) {
    const bool handled = QMainWindow::event(event);
    // A window manager's frame is known only once the window is shown; then the
    // whole frame, title bar included, is placed again as the user sees it.
    // Once only, so that a window the user has moved stays where it is.
    const QEvent::Type type = event->type();
    if (!placedWithFrame && isVisible() &&
        (type == QEvent::Show || type == QEvent::Move || type == QEvent::WindowActivate)) {
        const QSize frame = frameGeometry().size();
        if (frame != size()) {
            placedWithFrame = true;
            placeOnPrimaryScreen(*this, frame);
        }
    }
    return handled;
}

Form1::~Form1() = default;

QString Form1::caption() {
    return tr("Определение положения электрической оси сердца по электрокардиограмме");
}

QIcon Form1::icon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/ecg-axis-16.xpm"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/ecg-axis-32.xpm"), QSize(32, 32));
    // The drawings enlarged pixel for pixel, for screens of ratio 1.5 and 2. Not
    // the 128 and 256 sizes too: on X11 every size is decoded and sent at
    // start-up, and those two cost 2.5 ms there for nothing a title bar shows;
    // the installed hicolor icons serve launchers and switchers.
    for (int side : {48, 64}) {
        icon.addFile(QStringLiteral(":/icons/ecg-axis-%1.png").arg(side), QSize(side, side));
    }
    return icon;
}

void Form1::buildChart() {
    Pic1->setParent(client);
    Pic1->move(twips::toWholePixels(120), twips::toWholePixels(120));
    Pic1->setFocusPolicy(Qt::StrongFocus);
    Pic1->setAccessibleName(tr("Электрокардиограмма, отведения I и III"));

    // The lead names sit at the chart's left edge, just above each baseline.
    const QFont leadFont = uiFont(QStringLiteral("Times New Roman"), 15.75, true, true);
    const QPoint inside = Pic1->contentsRect().topLeft();
    Label8 = new TextLabel(QStringLiteral(" I"), Pic1);
    Label9 = new TextLabel(QStringLiteral(" III"), Pic1);
    Label8->setAccessibleName(tr("Отведение I"));
    Label9->setAccessibleName(tr("Отведение III"));
    for (auto [label, top] : {std::pair{Label8, 1100}, std::pair{Label9, 3300}}) {
        label->setFont(leadFont);
        label->adjustSize();
        label->move(inside + QPoint(0, twips::toWholePixels(top)));
    }
}

void Form1::buildScaleOptions() {
    scaleGroup = new QButtonGroup(this);
    scaleGroup->setExclusive(true);
    // Tab lands on the selected option, as with option buttons everywhere; the
    // others take the focus by a click or by the arrow keys.
    connect(scaleGroup, &QButtonGroup::buttonToggled, this, [](QAbstractButton *option, bool on) {
        option->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
    });
    const QFont font = uiFont(QStringLiteral("Times New Roman"), 9.75, true);
    auto make = [&](const ScaleOption &o) {
        auto *option = new OptionButton(QString::fromLatin1(o.caption), client);
        option->setEnabled(false);
        option->setFont(font);
        option->setAccessibleName(tr("Масштаб %1").arg(QString::fromLatin1(o.caption)));
        option->setGeometry(twips::toPixelRect(o.left, 5400, 615, 255));
        option->setFocusPolicy(Qt::ClickFocus);
        scaleGroup->addButton(option);
        // The option of the scale the chart starts at is the one selected.
        option->setChecked(o.masshtab == chartLayout::defaultMasshtab);
        connect(option, &QPushButton::clicked, this,
                [this, m = o.masshtab] { chartTracing.setMasshtab(m); });
        return option;
    };
    Option3 = make(option3);
    Option1 = make(option1);
    Option2 = make(option2);
}

void Form1::buildCommands() {
    Command1 = new QPushButton(tr("&Построение"), client);
    Command1->setGeometry(twips::toPixelRect(5640, 5400, 1500, 330));
    Command2 = new QPushButton(tr("&Очистить"), client);
    Command2->setGeometry(twips::toPixelRect(7320, 5400, 1500, 330));
    Command1->setAccessibleDescription(
        tr("Провести перпендикуляры к осям отведений через оба маркера"));
    Command2->setAccessibleDescription(tr("Стереть построение и вернуть маркеры"));

    connectCommand(this, Command1, &QPushButton::clicked, [this] { axes->postroenie(); });
    connectCommand(this, Command2, &QPushButton::clicked, [this] { axes->ochistit(); });
    connect(client, &ClientArea::mouseUp, axes.get(),
            [this](int, float x, float y) { axes->osVector(x, y); });
    client->setReleaseActs([this] { return axes->state().postroeno != 0; });
}

void Form1::buildMenu() {
    // Opens only while the window takes input, as its entries run only then.
    menyu = new GuardedMenu(tr("&Меню"), menuBar());
    menuBar()->addMenu(menyu);
    menyu->setObjectName(QStringLiteral("меню"));
    novayaekg = menyu->addAction(tr("&Новая ЭКГ"));
    novayaekg->setObjectName(QStringLiteral("новаяэкг"));
    raschety = menyu->addAction(tr("&Расчеты"));
    raschety->setObjectName(QStringLiteral("расчеты"));
    menyu->addSeparator()->setObjectName(QStringLiteral("яяя"));
    teoriya = menyu->addAction(tr("Теория"));
    teoriya->setObjectName(QStringLiteral("теория"));
    menyu->addSeparator()->setObjectName(QStringLiteral("яяяяяя"));
    oprogra = menyu->addAction(tr("&О программе..."));
    oprogra->setObjectName(QStringLiteral("опрогра"));

    connectCommand(this, novayaekg, &QAction::triggered, [this] { newTracingCommand(); });
    connectCommand(this, raschety, &QAction::triggered, [this] { showRaschety(); });
    connectCommand(this, oprogra, &QAction::triggered, [this] { showAbout(); });
}

void Form1::load() {
    setCursor(Qt::ArrowCursor);
    axes->initReadouts();
    chartTracing.loadDefaults();
    newTracingCommand();
}

void Form1::showRaschety() {
    showModally([this] { return new Form3(this); });
}

void Form1::showAbout() {
    showModally([this] { return new Form2(this, aboutClock, this); });
}

// A modal window here has no event loop of its own: it is shown over the main
// window, which takes no input meanwhile, and deleted when it closes. A nested
// loop (exec()) would do on the desktop, but in a browser it throws unless the
// whole program is built to suspend and resume, at half as much code again.
//
// A modal window chosen in the middle of a chart drawing waits for the drawing
// to end (a few milliseconds), so that the chart behind it is whole. The input
// that comes meanwhile is the window's, as it would be once it is open: it is
// thrown away.
void Form1::showModally(const std::function<QDialog *()> &make) {
    if (chartTracing.drawing()) {
        untilModalShown = std::make_unique<InputBlocker>();
    }
    chartTracing.whenDrawn([this, make] {
        untilModalShown.reset();
        QDialog *window = make();
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowModality(Qt::ApplicationModal);
        keepSizeAcrossScreens(*window);
        window->show();
    });
}

void Form1::newTracingCommand() {
    Option1->setEnabled(true);
    Option2->setEnabled(true);
    Option3->setEnabled(true);
    chartTracing.newTracing(random);
}
