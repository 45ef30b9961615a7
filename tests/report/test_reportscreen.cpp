// The preview and the designer on a 1024×768 screen: within the screen, the
// preview at page width with its real zoom shown, the designer's property
// fields wide enough for their values.

#include "report/TfrmReportDesigner.h"
#include "report/TfrmReportPreview.h"
#include "report/preparedfile.h"
#include "report/reportprint.h"
#include "reportfixtures.h"
#include "smallscreen.h"
#include "testenv.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace report;

namespace {
// Uses the primary screen's available geometry, which leaves out the areas the window system
// reserves, such as task bars. A window inside it can be seen whole on the small screen.
QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Rounds to a whole percent the way the zoom box is expected to print it. For example, 1.25 gives
// "125%" and 0.874 gives 87.4, which rounds to "87%". The checks compare the box text with this,
// never with the raw double.
QString zoomText(double zoom)
{
    return QString::number(qRound(zoom * 100)) + QLatin1Char('%');
}

// Empty when the preview shows the whole width of its page without scrolling
// sideways and without much room to spare; otherwise what is wrong.
QString pageWidthProblem(TfrmReportPreview& preview)
{
    auto* scroll = preview.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    auto* zoomBox = preview.findChild<QComboBox*>(QStringLiteral("cbbZoom"));
    if (!scroll || !zoomBox)
        return QStringLiteral("no page area");
    // The page is the scroll area's inner widget and the room is the viewport. Both widths are in
    // device pixels after layout.
    const int page = scroll->widget()->width();
    const int room = scroll->viewport()->width();
    // There are three ways to fail: a horizontal bar, a page wider than the room, or more than 40
    // px left over. With a 780 px viewport, a 760 px page passes, a 790 px page fails as too wide,
    // and a 735 px page fails as under 740.
    if (scroll->horizontalScrollBar()->isVisible() || page > room || page < room - 40)
        return QStringLiteral("page %1 px in %2 px").arg(page).arg(room);
    // Fitting must also update the box, so its text has to match the preview's actual zoom rounded
    // to a whole percent.
    if (zoomBox->currentText() != zoomText(preview.zoom()))
        return QStringLiteral("zoom box shows ") + zoomBox->currentText();
    return {};
}

// Shows the preview handed to the show hook and notes whether it opened at page width.
class OpenedAtPageWidth
{
public:
    OpenedAtPageWidth()
    {
        // The previous hook is kept so the destructor can put it back. The lambda captures this,
        // so the object must outlive every window shown while it is installed.
        m_old = setShowHook([this](QDialog& w) {
            // Counted before any check, so a test can tell one opened window from none or two,
            // even when the window is of the wrong type.
            ++count;
            auto* preview = qobject_cast<TfrmReportPreview*>(&w);
            if (!preview) {
                problem = QStringLiteral("not a preview: ") + w.objectName();
                return;
            }
            // The hook receives the dialog in place of it being shown. It is shown here so the
            // preview has a real layout and sizes before pageWidthProblem measures them.
            preview->show();
            if (!QTest::qWaitForWindowExposed(preview))
                problem = QStringLiteral("not shown");
            else
                problem = pageWidthProblem(*preview);
            // Closed again so the opener returns and the next data row starts without a leftover
            // window.
            preview->close();
        });
    }
    ~OpenedAtPageWidth() { setShowHook(m_old); }

    int count = 0;
    // Holds the result for the last window handled. Empty means that window opened at page width.
    QString problem;

private:
    TShowHook m_old;
};
} // namespace

class TestReportScreen : public QObject
{
    Q_OBJECT
private slots:
    void previewOpensAtPageWidth()
    {
        TestEnv env(false);
        const auto set = fixtures::members(100);
        // Prepared from 100 member rows, so the fit is measured on a filled page of a report that
        // runs over several pages.
        const TPreparedReport prepared =
            prepareReport(fixtures::memberList(), {{QStringLiteral("frxDM"), set.get()}}, {});
        TfrmReportPreview preview(prepared);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        // frameGeometry includes the window frame, so the title bar must also lie within the
        // available area.
        QVERIFY(available().contains(preview.frameGeometry()));
        auto* scroll = preview.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
        auto* zoomBox = preview.findChild<QComboBox*>(QStringLiteral("cbbZoom"));
        QVERIFY(scroll && zoomBox);
        // The whole width of the page is seen without scrolling sideways.
        QVERIFY(preview.zoom() != 1.0);
        // The zoom check above expects the page-width zoom on this screen not to be exactly 1.0,
        // so a preview that skipped fitting fails there. The next three lines apply the same 40 px
        // band that pageWidthProblem uses.
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY(scroll->widget()->width() <= scroll->viewport()->width());
        QVERIFY(scroll->widget()->width() >= scroll->viewport()->width() - 40);
        QCOMPARE(zoomBox->currentText(), zoomText(preview.zoom()));

        // Every change of the zoom shows in the box.
        preview.findChild<QAction*>(QStringLiteral("actZoomIn"))->trigger();
        // One zoom-in step moves the zoom away from the fitted value, and the box must follow that
        // change as well.
        QCOMPARE(zoomBox->currentText(), zoomText(preview.zoom()));
        const int hundred = zoomBox->findText(QStringLiteral("100%"));
        QVERIFY(hundred >= 0);
        zoomBox->setCurrentIndex(hundred);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices. The
        // signal is therefore sent by hand to run the preview's handler.
        emit zoomBox->activated(hundred);
        QCOMPARE(preview.zoom(), 1.0);
        QCOMPARE(zoomBox->currentText(), QStringLiteral("100%"));
        // A zoom typed into the box is applied.
        zoomBox->lineEdit()->setText(QStringLiteral("120"));
        // A bare number without the percent sign, confirmed with Return, must apply 120 / 100 =
        // 1.2. The box must then be rewritten as "120%".
        QTest::keyClick(zoomBox->lineEdit(), Qt::Key_Return);
        QCOMPARE(preview.zoom(), 1.2);
        QCOMPARE(zoomBox->currentText(), QStringLiteral("120%"));
    }

    // Every way a preview is opened: it opens at page width.
    void everyPreviewOpensAtPageWidth_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::newRow("PrintReport") << QStringLiteral("PrintReport");
        QTest::newRow("PrintGrid") << QStringLiteral("PrintGrid");
        QTest::newRow("designer") << QStringLiteral("designer");
        QTest::newRow("report object") << QStringLiteral("report object");
    }

    void everyPreviewOpensAtPageWidth()
    {
        QFETCH(QString, opener);
        TestEnv env(false);
        const auto set = fixtures::members(100);
        // Created before the opener runs, so the preview from each of the four paths reaches the
        // checking hook instead of being shown normally.
        OpenedAtPageWidth opened;
        if (opener == QLatin1String("PrintReport")) {
            // PrintReport loads its template by name, so the member list is first saved under the
            // name it looks up.
            QVERIFY(
                saveTemplateFile(fixtures::memberList(), templatePath(QStringLiteral("frMemList")), nullptr));
            QVERIFY(PrintReport(QStringLiteral("frMemList"), set.get()));
        } else if (opener == QLatin1String("PrintGrid")) {
            TGridPrint grid;
            grid.data = set.get();
            grid.columns = {{QStringLiteral("F_name"), QStringLiteral("姓名"), 80, true, 0, {}, 0, {}},
                            {QStringLiteral("F_totalprice"), QStringLiteral("金额"), 80, true, 2, {}, 2, {}}};
            // PrintGrid builds its own template from the grid columns. Only the preview reaching
            // the hook is checked for this path.
            PrintGrid(grid, QStringLiteral("会员"), 0, QStringLiteral("date"), QString());
        } else if (opener == QLatin1String("designer")) {
            TReport r;
            r.setTemplate(fixtures::memberList());
            r.bind(QStringLiteral("frxDM"), set.get());
            TfrmReportDesigner designer(r);
            // The designer is constructed but never shown. Only its preview goes through the show
            // hook.
            designer.preview();
        } else {
            TReport r;
            r.setTemplate(fixtures::memberList());
            r.bind(QStringLiteral("frxDM"), set.get());
            r.showPreview();
        }
        // Exactly one window is expected: a second preview, or a designer window passed to the
        // hook, would raise the count.
        QCOMPARE(opened.count, 1);
        QVERIFY2(opened.problem.isEmpty(), qPrintable(opened.problem));
    }

    // Other pages, an opened report and the outline keep the page at page width.
    void pageWidthFollowsChanges()
    {
        TestEnv env(false);
        const auto set = fixtures::members(100);
        TReport r;
        r.setTemplate(fixtures::memberList());
        r.bind(QStringLiteral("frxDM"), set.get());
        TfrmReportPreview preview(r.prepare());
        // The repreparer writes the new page settings into the report's template and lays the
        // report out again. applyPage relies on it to rebuild the pages for the changed paper.
        preview.setRepreparer([&r](const TReportPage& page) {
            r.reportTemplate().page = page;
            return r.prepare();
        });
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        // The same check runs twice, once for the result and once more for the failure text.
        QVERIFY2(pageWidthProblem(preview).isEmpty(), qPrintable(pageWidthProblem(preview)));
        const double portrait = preview.zoom();

        TReportPage landscape = preview.preparedReport().page;
        landscape.landscape = true;
        preview.applyPage(landscape);
        // QTRY_ repeats the check while processing events, because the refit happens only after
        // the new pages are laid out and the widgets resized.
        QTRY_VERIFY2(pageWidthProblem(preview).isEmpty(), qPrintable(pageWidthProblem(preview)));
        // A landscape page is wider, so fitting its width into the same viewport needs a smaller
        // zoom than the portrait one recorded above.
        QVERIFY(preview.zoom() < portrait);

        // Showing the outline takes room from the viewport and hiding it gives the room back. The
        // page must refit both times.
        preview.setOutlineVisible(true);
        QTRY_VERIFY2(pageWidthProblem(preview).isEmpty(), qPrintable(pageWidthProblem(preview)));
        preview.setOutlineVisible(false);
        QTRY_VERIFY2(pageWidthProblem(preview).isEmpty(), qPrintable(pageWidthProblem(preview)));

        // A saved portrait report opened in the landscape preview.
        QTemporaryDir dir;
        TReportPage portraitPage = landscape;
        portraitPage.landscape = false;
        // The saved report is portrait while the preview currently shows landscape. Opening it
        // must therefore refit to exactly the portrait zoom recorded earlier.
        r.reportTemplate().page = portraitPage;
        QVERIFY(savePreparedReport(r.prepare(), dir.filePath(QStringLiteral("a.mrp"))));
        QVERIFY(preview.openFrom(dir.filePath(QStringLiteral("a.mrp"))));
        QTRY_VERIFY2(pageWidthProblem(preview).isEmpty(), qPrintable(pageWidthProblem(preview)));
        QCOMPARE(preview.zoom(), portrait);

        // A zoom the operator chose is kept.
        preview.setZoom(1.0);
        preview.findChild<QAction*>(QStringLiteral("actZoomIn"))->trigger();
        preview.setOutlineVisible(true);
        // From setZoom(1.0), one zoom-in step gives 1.25. Showing the outline then shrinks the
        // viewport, yet the zoom must stay 1.25 rather than refit.
        QCOMPARE(preview.zoom(), 1.25);
    }

    void designerFitsAndShowsItsValues()
    {
        TestEnv env(false);
        const auto set = fixtures::members(2);
        TReport r(QStringLiteral("frNew"));
        r.bind(QStringLiteral("frxDM"), set.get());
        TfrmReportDesigner designer(r);
        // A master data band holding one dropped expression gives the band page and the object
        // page something to show.
        const int band = designer.addBand(BandKind::MasterData);
        designer.dropExpression(band, QPointF(10, 1), QStringLiteral("[Page#]"));
        designer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&designer));
        QVERIFY(available().contains(designer.frameGeometry()));
        auto* panel = designer.findChild<QStackedWidget*>(QStringLiteral("propertyPanel"));
        auto* scroll = designer.findChild<QScrollArea*>(QStringLiteral("propertyScroll"));
        QVERIFY(panel && scroll);
        // check waits for the named page to become visible and confirms the panel switched to it.
        // It then measures every spin box and line edit on that page.
        const auto check = [&](const QString& page) {
            QTRY_VERIFY(panel->currentWidget()->isVisible());
            QCOMPARE(panel->currentWidget()->objectName(), page);
            // A horizontal scroll bar would mean the panel is wider than the designer leaves it
            // room for.
            QVERIFY2(!scroll->horizontalScrollBar()->isVisible(), qPrintable(page));
            const auto fields = panel->currentWidget()->findChildren<QWidget*>();
            for (QWidget* w : fields) {
                if (!qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QLineEdit*>(w))
                    continue;
                // An editable combo box has its own line edit as a child. Such edits are skipped
                // because their width follows the combo.
                if (qobject_cast<QComboBox*>(w->parentWidget()))
                    continue;
                // A number box shows its largest value, a text box a dozen characters.
                const int needed = qobject_cast<QAbstractSpinBox*>(w)
                                       ? w->sizeHint().width()
                                       : w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12;
                QVERIFY2(w->width() >= needed,
                         qPrintable(page + QLatin1Char(' ') + w->objectName() +
                                    QStringLiteral(": %1 < %2").arg(w->width()).arg(needed)));
            }
        };
        // selectBand(-1) selects no band, which leaves the page's own properties in the panel.
        designer.selectBand(-1);
        check(QStringLiteral("pagePage"));
        designer.selectBand(band);
        check(QStringLiteral("bandPage"));
        // The object is chosen by the name the model gave the dropped expression, which is the
        // first object of the band.
        designer.selectObject(designer.model().bands[band].objects[0].name);
        check(QStringLiteral("objectPage"));
    }
};

QTEST_MAIN_SMALL_SCREEN(TestReportScreen)

#include "test_reportscreen.moc"
