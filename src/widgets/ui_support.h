#pragma once

#include <QString>
#include <functional>
#include <memory>

class QMessageBox;
class QSize;
class QWidget;

// Places a window before it is shown modally: 0 fixed 790x580, 1 fixed
// 1016x711, 2 resizable (about the same size, shrunk to the screen).
void DispFormPos(QWidget* window, int mode);

// Gives a resizable top-level window the size `preferred`, centred in the
// available area of its screen; on a screen too small for that size with its
// frame the window is maximized instead, so no part of it lies off screen.
void fitToScreen(QWidget* window, const QSize& preferred);

// Makes each caption label of the window the buddy of the field laid out
// right after it (next cell of a grid row, next item of a row), so that
// screen readers name every field. A field with a focus proxy (a date box
// with its tick) is named through the proxy. Labels with a buddy already keep
// it, re-pointed to the proxy where the buddy has one.
void linkLabelsToFields(QWidget* window);

// The message box of ShowMess for a text of the given kind (not shown).
std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, int kind, QWidget* parent = nullptr);

// Loads Qt's own texts (buttons, file dialogs, context menus) in Chinese;
// false when no translation is installed.
bool installQtTranslations();
// A font family that has Chinese characters (empty when none is installed),
// and the program's font set to it where the default font lacks them.
QString chineseFontFamily();
void useChineseFont();

// Installs the message box behind ShowMess and the file dialogs of the data
// module. Called once by the program; tests install their own answers.
void installInteractiveHandlers();

// File dialogs go through here so that tests can answer them.
namespace filedialogs {
using Handler =
    std::function<QString(const QString& title, const QString& dir, const QString& filter, bool save)>;
Handler setHandler(Handler h);
QString getOpenFileName(QWidget* parent, const QString& title, const QString& dir, const QString& filter);
QString getSaveFileName(QWidget* parent, const QString& title, const QString& dir, const QString& filter);
} // namespace filedialogs
