/*
 * Keeps a cursor over a query result: opened, closed, setRows and moved change the row and the
 * beginning and end flags, while press also switches the button pairs. Only press changes the
 * enabled flags, so a new result keeps the buttons as they were left.
 */
#include "core/querynav.h"

void TQueryNavigator::opened(int rows)
{
    m_open = true;
    m_rows = rows;
    // An empty result has no current row (-1) and stands at both its beginning and its end.
    m_row = rows > 0 ? 0 : -1;
    m_bof = true;
    m_eof = rows == 0;
}

void TQueryNavigator::closed()
{
    m_open = false;
    m_rows = 0;
    m_row = -1;
    m_bof = m_eof = true;
}

void TQueryNavigator::setRows(int rows)
{
    if (!m_open)
        return;
    m_rows = rows;
    // A smaller count moves the row onto the new last row; a count of 0 gives row -1.
    if (m_row >= rows)
        m_row = rows - 1;
    if (rows == 0)
        m_bof = m_eof = true;
}

void TQueryNavigator::moved(int row)
{
    if (!m_open || m_rows == 0)
        return;
    m_row = row;
    // After a move in the grid neither flag is set, so the next Prior or Next really steps.
    m_bof = m_eof = false;
}

void TQueryNavigator::enable(Button a, Button b, bool on)
{
    m_enabled[a] = on;
    m_enabled[b] = on;
}

int TQueryNavigator::press(Button button)
{
    if (!m_open || !m_enabled[button])
        return m_row;
    const bool empty = m_rows == 0;
    switch (button) {
    case First:
        m_row = empty ? -1 : 0;
        m_bof = true;
        m_eof = empty;
        enable(First, Prior, false);
        enable(Next, Last, true);
        break;
    case Last:
        // On an empty result this gives row -1, and m_bof stays true.
        m_row = m_rows - 1;
        m_eof = true;
        m_bof = empty;
        enable(First, Prior, true);
        enable(Next, Last, false);
        break;
    case Prior:
        // Reaching the beginning takes two presses: from row 0 after a grid move, the first Prior
        // sets m_bof, and the second disables First and Prior.
        if (m_bof) {
            enable(First, Prior, false);
        } else if (m_row <= 0) {
            m_bof = true; // no earlier row: the cursor stays
        } else {
            --m_row;
            m_eof = false;
        }
        enable(Next, Last, true);
        break;
    case Next:
        // Next mirrors Prior: at the last row the first press sets m_eof, and the next one
        // disables Next and Last.
        if (m_eof) {
            enable(Next, Last, false);
        } else if (m_row >= m_rows - 1) {
            m_eof = true;
        } else {
            ++m_row;
            m_bof = false;
        }
        enable(First, Prior, true);
        break;
    }
    return m_row;
}
