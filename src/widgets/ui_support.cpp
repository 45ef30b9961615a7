/*
 * Desktop helpers shared by the windows: sizing and centring windows on their screen, replaceable
 * file dialogs, the program's message box, Qt's Chinese translations and a Chinese-capable font.
 * It also installs the handlers through which core code shows messages and picks a database file,
 * and links labels to their fields for keyboard and screen-reader use. The file-dialog handler and
 * message handler are program-wide. installInteractiveHandlers builds widgets in its lambdas, so
 * it needs a running QApplication.
 */
#include "widgets/ui_support.h"

#include "core/dmdata.h"
#include "core/product.h"
#include "core/support.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTextEdit>
#include <QTranslator>
#include <QWidget>

void DispFormPos(QWidget* window, int mode)
{
    if (!window)
        return;
    // Falls back to the primary screen, and to a 1024x768 area when there is no screen at all.
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    QSize size;
    // Modes 0 and 1 use fixed sizes. Other modes keep the current size but at least 800x600, so a
    // 640x480 window becomes 800x600.
    switch (mode) {
    case 0:
        size = QSize(790, 580);
        break;
    case 1:
        size = QSize(1016, 711);
        break;
    default:
        size = window->size().expandedTo(QSize(800, 600));
        break;
    }
    // The size is clamped to the available area: mode 1 on a 1366x700 work area gives 1016x700.
    size = size.boundedTo(area.size());
    // Modes 0 and 1 fix the size so the user cannot resize the window.
    if (mode == 0 || mode == 1)
        window->setFixedSize(size);
    else
        window->resize(size);
    // The window is centred in the available area, which leaves out taskbars.
    window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

void fitToScreen(QWidget* window, const QSize& preferred)
{
    if (!window)
        return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window->resize(preferred);
        return;
    }
    const QRect area = screen->availableGeometry();
    // Room for the title bar and the borders the window manager adds.
    const QSize frame(16, 40);
    // Too large to fit with its frame: for a preferred 1200x800 on a 1280x800 area, the height
    // check 840 > 800 fails, so the window gets 1200x760 at the top-left and is maximised.
    if (preferred.width() + frame.width() > area.width() ||
        preferred.height() + frame.height() > area.height()) {
        window->resize(preferred.boundedTo(area.size() - frame));
        window->move(area.topLeft());
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        return;
    }
    window->resize(preferred);
    // When it fits, the window takes exactly the preferred size, centred.
    window->move(area.center() - QPoint(preferred.width() / 2, preferred.height() / 2));
}

namespace filedialogs {
namespace {
Handler& handler()
{
    static Handler h;
    return h;
}
} // namespace

// Returns the previous handler so a caller can put it back; an empty handler brings back the real
// dialogs.
Handler setHandler(Handler h)
{
    Handler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

QString getOpenFileName(QWidget* parent, const QString& title, const QString& dir, const QString& filter)
{
    // The last argument tells the handler save (true) from open (false); the parent is not passed
    // to it.
    if (handler())
        return handler()(title, dir, filter, false);
    return QFileDialog::getOpenFileName(parent, title, dir, filter);
}

QString getSaveFileName(QWidget* parent, const QString& title, const QString& dir, const QString& filter)
{
    if (handler())
        return handler()(title, dir, filter, true);
    return QFileDialog::getSaveFileName(parent, title, dir, filter);
}
} // namespace filedialogs

std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, int kind, QWidget* parent)
{
    // The program's title alone: the window system adds nothing to a title
    // that is the application's own name, so it is not doubled and cut.
    const QString title = product::appTitle();
    // Any kind other than question, warning or error gets the information icon.
    QMessageBox::Icon icon = QMessageBox::Information;
    if (kind == mkQuestion)
        icon = QMessageBox::Question;
    else if (kind == mkWarning)
        icon = QMessageBox::Warning;
    else if (kind == mkError)
        icon = QMessageBox::Critical;
    auto box = std::make_unique<QMessageBox>(
        icon, title, text, kind == mkQuestion ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    if (kind == mkQuestion) {
        // The buttons are relabelled with & accelerators, so the Y and N keys answer.
        box->button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
        box->button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
        box->setDefaultButton(QMessageBox::Yes);
    }
    // Wide enough for the whole title with the frame's buttons beside it,
    // however short the text.
    QFont titleFont = box->font();
    titleFont.setBold(true);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(title) + 160;
    // A zero-height spacer in a new row spanning all columns forces the minimum width. It is added
    // only when the box's layout is a grid.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    // The caller owns the box; the unique_ptr deletes it when done.
    return box;
}

namespace {
const char* const kCjkFamilies[] = {"WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "Noto Sans CJK SC",
                                    "Source Han Sans SC",  "Microsoft YaHei",   "SimSun"};
} // namespace

bool installQtTranslations()
{
    // The static pointer keeps repeated calls from installing twice; a translator that was
    // installed belongs to qApp and lives with it.
    static QTranslator* installed = nullptr;
    if (installed)
        return true;
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    auto* t = new QTranslator(qApp);
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
    // Qt's install folder is tried first, then a translations folder beside the executable; the
    // first successful load wins.
    for (const QString& folder : folders)
        if (t->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(t);
            installed = t;
            return true;
        }
    // On failure the translator is deleted and installed stays null, so a later call tries again.
    delete t;
    qWarning("translations: no Chinese translation of the Qt texts found");
    return false;
}

QString chineseFontFamily()
{
    // Only families that support Simplified Chinese are considered. The preference list decides
    // the order; otherwise the first such family is used, and empty text when there is none.
    const QStringList families = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    for (const char* f : kCjkFamilies)
        if (families.contains(QLatin1String(f)))
            return QLatin1String(f);
    return families.value(0);
}

void useChineseFont()
{
    const QString family = chineseFontFamily();
    if (family.isEmpty())
        return;
    const QFont current = QApplication::font();
    // If the current font already covers Simplified Chinese, it is left alone.
    if (QFontDatabase::writingSystems(current.family()).contains(QFontDatabase::SimplifiedChinese))
        return;
    QFont f = current;
    // The Chinese family is listed first, with the current family kept as a fallback.
    f.setFamilies({family, current.family()});
    QApplication::setFont(f);
}

void installInteractiveHandlers()
{
    setShowMessHandler([](const QString& text, int kind) {
        // The box is parented to the active modal dialog if there is one, else to the active
        // window, so it stacks above what the user is working in.
        QWidget* parent = QApplication::activeModalWidget();
        if (!parent)
            parent = QApplication::activeWindow();
        const std::unique_ptr<QMessageBox> box = makeMessageBox(text, kind, parent);
        const int answer = box->exec();
        // A question reports maYes only for Yes; every other kind reports maYes once closed.
        if (kind == mkQuestion)
            return answer == QMessageBox::Yes ? int(maYes) : int(maNo);
        return int(maYes);
    });
    // The database choice goes through filedialogs, so an installed handler can answer it instead
    // of a real dialog.
    TdmData::setChooseDatabaseHandler([](const QString& title, const QString& dir) {
        return filedialogs::getOpenFileName(nullptr, title, dir,
                                            QStringLiteral("Access数据库 (*.MDB *.mdb)"));
    });
}

namespace {

bool isField(const QWidget* w)
{
    // These widget kinds count as fields a label can name.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

// The field a label names: the widget itself, or its focus proxy.
QWidget* namedField(QWidget* w)
{
    if (!w)
        return nullptr;
    // The focus proxy is checked first, for a composite widget that forwards focus to an inner
    // field.
    if (QWidget* proxy = w->focusProxy(); proxy && isField(proxy))
        return proxy;
    return isField(w) ? w : nullptr;
}

// The widget laid out right after `item` in `layout`, looking into nested layouts.
QWidget* widgetAfter(QLayout* layout, QWidget* label)
{
    // In a grid, the next item is the one in the same row just right of the label's span; a label
    // at column 0 with span 1 gives the item at column 1. A nested layout there yields its first
    // widget.
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        const int index = grid->indexOf(label);
        if (index < 0)
            return nullptr;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        QLayoutItem* next = grid->itemAtPosition(row, column + columnSpan);
        if (!next)
            return nullptr;
        if (next->widget())
            return next->widget();
        if (next->layout() && next->layout()->count() > 0)
            return next->layout()->itemAt(0)->widget();
        return nullptr;
    }
    const int index = layout->indexOf(label);
    // In other layouts it is the next item in order; a spacer there has no widget and yields null.
    if (index < 0 || index + 1 >= layout->count())
        return nullptr;
    return layout->itemAt(index + 1)->widget();
}

QLayout* layoutHolding(QLayout* layout, QWidget* w)
{
    if (!layout)
        return nullptr;
    // The search goes depth-first through nested layouts.
    if (layout->indexOf(w) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layoutHolding(layout->itemAt(i)->layout(), w))
            return inner;
    return nullptr;
}

// Screen readers find a buddy label only among the field's siblings; a field
// inside another widget (a date box with its tick) takes the caption as its
// name instead.
void linkLabel(QLabel* label, QWidget* field)
{
    label->setBuddy(field);
    // An accessible name is set only for a field under another parent that has none yet; an
    // existing name is kept.
    if (field->parentWidget() != label->parentWidget() && field->accessibleName().isEmpty()) {
        QString name = label->text();
        // The mnemonic marker and the trailing colon are stripped from the name.
        name.remove(QLatin1Char('&'));
        name.remove(QChar(0xFF1A)); // "："
        field->setAccessibleName(name.simplified());
    }
}

} // namespace

void linkLabelsToFields(QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // An explicit buddy is kept unless it forwards focus to a real field; then the label is
        // retargeted to that field.
        if (QWidget* buddy = label->buddy()) {
            if (QWidget* field = namedField(buddy); field && field != buddy)
                linkLabel(label, field);
            continue;
        }
        // Blank labels and labels without a parent are skipped.
        if (label->text().trimmed().isEmpty() || !label->parentWidget())
            continue;
        // The search starts from the parent widget's own layout; a label outside any layout gets
        // no field.
        QLayout* layout = layoutHolding(label->parentWidget()->layout(), label);
        if (QWidget* field = layout ? namedField(widgetAfter(layout, label)) : nullptr)
            linkLabel(label, field);
    }
}
