#pragma once

#include <QString>

// The statements that write the shipped grid layouts of the query windows
// (one cfg_Grid row per designed column); a schema upgrade step runs them.
QString queryLayoutRows();
// The same for the grids of the statistics windows.
QString statLayoutRows();
