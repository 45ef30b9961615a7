#pragma once

// The navigation buttons of a query window (首项 前项 后项 末项) over its
// result. Like a data set cursor, the result knows whether it stands at its
// beginning (right after opening, after 首项, or after a step back that found
// no earlier row) and at its end (after 末项, or after a step on that found
// no later row). Moving through the grid does not touch the buttons, and
// neither does a new query.
class TQueryNavigator
{
public:
    enum Button
    {
        First,
        Prior,
        Next,
        Last
    };

    // A new result of `rows` rows, positioned on its first row.
    void opened(int rows);
    void closed();
    // The result's number of rows became known (it was counted after opening).
    void setRows(int rows);
    // The operator moved the current row in the grid.
    void moved(int row);

    // Presses a button; does nothing while the result is closed or the
    // button is disabled. Returns the current row afterwards.
    int press(Button button);

    bool isEnabled(Button button) const { return m_enabled[button]; }
    bool isOpen() const { return m_open; }
    int row() const { return m_row; }
    bool atBeginning() const { return m_bof; }
    bool atEnd() const { return m_eof; }

private:
    void enable(Button a, Button b, bool on);

    bool m_enabled[4] = {true, true, true, true};
    bool m_open = false;
    bool m_bof = true;
    bool m_eof = true;
    int m_rows = 0;
    int m_row = -1;
};
