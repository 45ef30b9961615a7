#include "widgets/ui_support.h"

#include "core/dmdata.h"
#include "core/product.h"
#include "core/support.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTranslator>
#include <QWidget>

void DispFormPos(QWidget* window, int mode)
{
    if (!window)
        return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    QSize size;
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
    size = size.boundedTo(area.size());
    if (mode == 0 || mode == 1)
        window->setFixedSize(size);
    else
        window->resize(size);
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
    if (preferred.width() + frame.width() > area.width() ||
        preferred.height() + frame.height() > area.height()) {
        window->resize(preferred.boundedTo(area.size() - frame));
        window->move(area.topLeft());
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        return;
    }
    window->resize(preferred);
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

Handler setHandler(Handler h)
{
    Handler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

QString getOpenFileName(QWidget* parent, const QString& title, const QString& dir, const QString& filter)
{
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
        box->button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
        box->button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
        box->setDefaultButton(QMessageBox::Yes);
    }
    // Wide enough for the whole title with the frame's buttons beside it,
    // however short the text.
    QFont titleFont = box->font();
    titleFont.setBold(true);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(title) + 160;
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

namespace {
const char* const kCjkFamilies[] = {"WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "Noto Sans CJK SC",
                                    "Source Han Sans SC",  "Microsoft YaHei",   "SimSun"};
} // namespace

bool installQtTranslations()
{
    static QTranslator* installed = nullptr;
    if (installed)
        return true;
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    auto* t = new QTranslator(qApp);
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
    for (const QString& folder : folders)
        if (t->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(t);
            installed = t;
            return true;
        }
    delete t;
    qWarning("translations: no Chinese translation of the Qt texts found");
    return false;
}

QString chineseFontFamily()
{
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
    if (QFontDatabase::writingSystems(current.family()).contains(QFontDatabase::SimplifiedChinese))
        return;
    QFont f = current;
    f.setFamilies({family, current.family()});
    QApplication::setFont(f);
}

void installInteractiveHandlers()
{
    setShowMessHandler([](const QString& text, int kind) {
        QWidget* parent = QApplication::activeModalWidget();
        if (!parent)
            parent = QApplication::activeWindow();
        const std::unique_ptr<QMessageBox> box = makeMessageBox(text, kind, parent);
        const int answer = box->exec();
        if (kind == mkQuestion)
            return answer == QMessageBox::Yes ? int(maYes) : int(maNo);
        return int(maYes);
    });
    TdmData::setChooseDatabaseHandler([](const QString& title, const QString& dir) {
        return filedialogs::getOpenFileName(nullptr, title, dir,
                                            QStringLiteral("Access数据库 (*.MDB *.mdb)"));
    });
}
