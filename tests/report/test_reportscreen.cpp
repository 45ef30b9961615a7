// The preview and the designer on a 1024×768 screen: within the screen, the
// preview at page width with its real zoom shown, the designer's property
// fields wide enough for their values.

#include "report/TfrmReportDesigner.h"
#include "report/TfrmReportPreview.h"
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
#include <QtTest>

using namespace report;

namespace {
QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QString zoomText(double zoom)
{
    return QString::number(qRound(zoom * 100)) + QLatin1Char('%');
}
} // namespace

class TestReportScreen : public QObject
{
    Q_OBJECT
private slots:
    void previewOpensAtPageWidth()
    {
        TestEnv env(false);
        const auto set = fixtures::members(100);
        const TPreparedReport prepared =
            prepareReport(fixtures::memberList(), {{QStringLiteral("frxDM"), set.get()}}, {});
        TfrmReportPreview preview(prepared);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QVERIFY(available().contains(preview.frameGeometry()));
        auto* scroll = preview.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
        auto* zoomBox = preview.findChild<QComboBox*>(QStringLiteral("cbbZoom"));
        QVERIFY(scroll && zoomBox);
        // The whole width of the page is seen without scrolling sideways.
        QVERIFY(preview.zoom() != 1.0);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY(scroll->widget()->width() <= scroll->viewport()->width());
        QVERIFY(scroll->widget()->width() >= scroll->viewport()->width() - 40);
        QCOMPARE(zoomBox->currentText(), zoomText(preview.zoom()));

        // Every change of the zoom shows in the box.
        preview.findChild<QAction*>(QStringLiteral("actZoomIn"))->trigger();
        QCOMPARE(zoomBox->currentText(), zoomText(preview.zoom()));
        const int hundred = zoomBox->findText(QStringLiteral("100%"));
        QVERIFY(hundred >= 0);
        zoomBox->setCurrentIndex(hundred);
        emit zoomBox->activated(hundred);
        QCOMPARE(preview.zoom(), 1.0);
        QCOMPARE(zoomBox->currentText(), QStringLiteral("100%"));
        // A zoom typed into the box is applied.
        zoomBox->lineEdit()->setText(QStringLiteral("120"));
        QTest::keyClick(zoomBox->lineEdit(), Qt::Key_Return);
        QCOMPARE(preview.zoom(), 1.2);
        QCOMPARE(zoomBox->currentText(), QStringLiteral("120%"));
    }

    void designerFitsAndShowsItsValues()
    {
        TestEnv env(false);
        const auto set = fixtures::members(2);
        TReport r(QStringLiteral("frNew"));
        r.bind(QStringLiteral("frxDM"), set.get());
        TfrmReportDesigner designer(r);
        const int band = designer.addBand(BandKind::MasterData);
        designer.dropExpression(band, QPointF(10, 1), QStringLiteral("[Page#]"));
        designer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&designer));
        QVERIFY(available().contains(designer.frameGeometry()));
        auto* panel = designer.findChild<QStackedWidget*>(QStringLiteral("propertyPanel"));
        auto* scroll = designer.findChild<QScrollArea*>(QStringLiteral("propertyScroll"));
        QVERIFY(panel && scroll);
        const auto check = [&](const QString& page) {
            QTRY_VERIFY(panel->currentWidget()->isVisible());
            QCOMPARE(panel->currentWidget()->objectName(), page);
            QVERIFY2(!scroll->horizontalScrollBar()->isVisible(), qPrintable(page));
            const auto fields = panel->currentWidget()->findChildren<QWidget*>();
            for (QWidget* w : fields) {
                if (!qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QLineEdit*>(w))
                    continue;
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
        designer.selectBand(-1);
        check(QStringLiteral("pagePage"));
        designer.selectBand(band);
        check(QStringLiteral("bandPage"));
        designer.selectObject(designer.model().bands[band].objects[0].name);
        check(QStringLiteral("objectPage"));
    }
};

QTEST_MAIN_SMALL_SCREEN(TestReportScreen)

#include "test_reportscreen.moc"
