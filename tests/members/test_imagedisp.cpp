/*
 * Drives the picture viewer dialog TfrmImageDisp through its named actions, keys and accessors,
 * and checks what it shows and writes. Zoom is an index in which 9 stands for 100%. The status
 * bar's three fields carry path, pixel size and zoom percentage. File dialogs and the modal exec
 * are replaced through filedialogs::setHandler and commands::setExecHook, and each test restores
 * the earlier handler or clears the hook.
 */
#include "app/commands.h"
#include "widgets/ui_support.h"
#include "members/TfrmImageDisp.h"
#include "testenv.h"

#include <QAction>
#include <QFile>
#include <QImageReader>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

class TestImageDisp : public QObject
{
    Q_OBJECT
private slots:
    // Walks the whole zoom ladder. Six steps up from 9 (100%) reach 15 (1000%), where actZoomIn
    // turns off. Eight steps down from 9 reach 1 (5%), where actZoomOut turns off, and the 200 x
    // 100 picture is then shown at 10 x 5.
    void zoomLevels()
    {
        TestEnv env(false);
        TfrmImageDisp w;
        QImage img(200, 100, QImage::Format_RGB32);
        img.fill(Qt::green);
        w.setPicture(QStringLiteral("/photos/a.bmp"), img);
        QCOMPARE(w.windowTitle(), QStringLiteral("图像显示"));
        QCOMPARE(w.zoomLevel(), 9);
        QCOMPARE(w.statusText(0), QStringLiteral("/photos/a.bmp"));
        QCOMPARE(w.statusText(1), QStringLiteral("200 x 100"));
        QCOMPARE(w.statusText(2), QStringLiteral("100%"));
        QAction* in = w.action(QStringLiteral("actZoomIn"));
        QAction* out = w.action(QStringLiteral("actZoomOut"));
        const QStringList up{"150%", "200%", "300%", "500%", "700%", "1000%"};
        for (const QString& expected : up) {
            QVERIFY(in->isEnabled());
            in->trigger();
            QCOMPARE(w.statusText(2), expected);
        }
        QCOMPARE(w.zoomLevel(), 15);
        QVERIFY(!in->isEnabled());
        out->trigger();
        QVERIFY(in->isEnabled());
        // actActual resets to 9 from anywhere, so the downward walk starts again from 100% after
        // the single zoom-out from 15.
        w.action(QStringLiteral("actActual"))->trigger();
        QCOMPARE(w.zoomLevel(), 9);
        const QStringList down{"70%", "50%", "30%", "20%", "15%", "10%", "7%", "5%"};
        for (const QString& expected : down) {
            out->trigger();
            QCOMPARE(w.statusText(2), expected);
        }
        QVERIFY(!out->isEnabled());
        // The shown picture follows the zoom.
        QCOMPARE(w.scrollArea()->widget()->size(), QSize(10, 5));
        // Space, Backspace and "/" return to actual size.
        for (int key : {int(Qt::Key_Space), int(Qt::Key_Backspace), int(Qt::Key_Slash)}) {
            // Level 3 is 10%. Each key must jump straight back to 9 rather than step by one.
            w.setZoomLevel(3);
            QTest::keyClick(&w, Qt::Key(key));
            QCOMPARE(w.zoomLevel(), 9);
        }
    }

    // A 3000 x 3000 picture in a 400 x 300 window leaves room for the keys to move the vertical
    // scroll bar.
    void keysScrollAndFullScreen()
    {
        TestEnv env(false);
        TfrmImageDisp w;
        QImage img(3000, 3000, QImage::Format_RGB32);
        img.fill(Qt::gray);
        w.setPicture(QString(), img);
        w.resize(400, 300);
        w.show();
        // Waiting for exposure gives the scroll area its real size before any key is sent.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QScrollBar* v = w.scrollArea()->verticalScrollBar();
        QCOMPARE(v->value(), 0);
        QTest::keyClick(&w, Qt::Key_PageDown);
        const int page = v->value();
        QVERIFY(page > 0);
        QTest::keyClick(&w, Qt::Key_Down);
        QVERIFY(v->value() > page);
        // PageUp and Up undo PageDown and Down exactly, ending back at 0.
        QTest::keyClick(&w, Qt::Key_PageUp);
        QTest::keyClick(&w, Qt::Key_Up);
        QCOMPARE(v->value(), 0);
        // Zoom is moved away from 100% first, so the check below shows that entering full-screen
        // mode resets it to 9.
        w.setZoomLevel(5);
        w.action(QStringLiteral("actFullScreen"))->trigger();
        QVERIFY(w.isFullScreenMode());
        QCOMPARE(w.zoomLevel(), 9);
        QVERIFY(w.findChild<QWidget*>(QStringLiteral("toolBar"))->isHidden());
        QVERIFY(w.findChild<QWidget*>(QStringLiteral("statusBar"))->isHidden());
        // Escape leaves full-screen mode without closing the dialog, and the tool bar returns.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isFullScreenMode());
        QVERIFY(w.isVisible());
        QVERIFY(!w.findChild<QWidget*>(QStringLiteral("toolBar"))->isHidden());
    }

    void loadExportAndClear()
    {
        TestEnv env(false);
        QImage img(30, 20, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString jpg = env.dir() + QStringLiteral("in.jpeg");
        QVERIFY(img.save(jpg, "JPG"));
        TfrmImageDisp w;
        // "载入" through the file dialog.
        auto previous =
            filedialogs::setHandler([&](const QString&, const QString&, const QString& filter, bool save) {
                // Only an open dialog whose filter lists *.jpeg gets the file. A save dialog, or a
                // filter without that pattern, gets an empty name, as on cancel.
                return save ? QString() : (filter.contains(QStringLiteral("*.jpeg")) ? jpg : QString());
            });
        w.action(QStringLiteral("actLoad"))->trigger();
        QCOMPARE(w.path(), jpg);
        QCOMPARE(w.picture().size(), QSize(30, 20));
        QCOMPARE(w.statusText(1), QStringLiteral("30 x 20"));

        // "输出" writes the type of the name's extension; a name without one becomes JPEG.
        QVERIFY(w.exportTo(env.dir() + QStringLiteral("out.bmp")));
        QCOMPARE(QImageReader(env.dir() + QStringLiteral("out.bmp")).format(), QByteArray("bmp"));
        QVERIFY(w.exportTo(env.dir() + QStringLiteral("out")));
        QCOMPARE(QImageReader(env.dir() + QStringLiteral("out.jpg")).format(), QByteArray("jpeg"));
        QVERIFY(w.exportTo(env.dir() + QStringLiteral("out.gif")));
        {
            QImageReader gif(env.dir() + QStringLiteral("out.gif"));
            QCOMPARE(gif.format(), QByteArray("gif"));
            const QImage back = gif.read();
            QCOMPARE(back.size(), w.picture().size());
            // Reduced to 256 colours: close to the original.
            const QColor a = back.pixelColor(5, 5);
            const QColor b = w.picture().pixelColor(5, 5);
            // GIF holds at most 256 colours, so the pixel need only be within 8 per channel of the
            // original.
            QVERIFY(qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 &&
                    qAbs(a.blue() - b.blue()) <= 8);
        }

        // "清空" forgets picture and path; "保存" hands the empty path back.
        w.action(QStringLiteral("actClear"))->trigger();
        QVERIFY(w.picture().isNull());
        QVERIFY(w.path().isEmpty());
        // Putting back the handler that setHandler returned keeps the stub out of later tests.
        filedialogs::setHandler(previous);
    }

    // When the dialog is rejected, Execute returns the path it was given, even after actClear.
    // After actClear followed by actSave, it returns the cleared, empty path.
    void executeReturnsThePathOnSaveOnly()
    {
        TestEnv env(false);
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::black);
        // The hook replaces the modal exec and receives the dialog that Execute built, so it can
        // press actions before returning a result.
        commands::setExecHook([](QDialog& dlg) {
            auto* w = qobject_cast<TfrmImageDisp*>(&dlg);
            w->action(QStringLiteral("actClear"))->trigger();
            return int(QDialog::Rejected);
        });
        QCOMPARE(TfrmImageDisp::Execute(QStringLiteral("a.bmp"), img), QStringLiteral("a.bmp"));
        commands::setExecHook([](QDialog& dlg) {
            auto* w = qobject_cast<TfrmImageDisp*>(&dlg);
            w->action(QStringLiteral("actClear"))->trigger();
            w->action(QStringLiteral("actSave"))->trigger();
            return dlg.result();
        });
        QCOMPARE(TfrmImageDisp::Execute(QStringLiteral("a.bmp"), img), QString());
        commands::setExecHook(nullptr);
    }
};

QTEST_MAIN(TestImageDisp)
#include "test_imagedisp.moc"
