#pragma once

#include <QColor>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QChart;
class QChartView;

// A bar or pie chart of the statistics windows: one value per label, the
// values written on the bars or slices.
class TStatChart : public QWidget
{
    Q_OBJECT
public:
    enum Kind
    {
        Bars,
        Pie
    };

    explicit TStatChart(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    void setTitle(const QString& title);
    QString title() const;
    // Axis titles of a bar chart.
    void setAxisTitles(const QString& left, const QString& bottom);
    QString leftTitle() const { return m_left; }
    QString bottomTitle() const { return m_bottom; }
    void setBarColor(const QColor& c) { m_color = c; }

    // Replaces the series by one value per label.
    void setData(const QStringList& labels, const QVector<double>& values);
    void clear() { setData({}, {}); }

    // What the chart shows now, read back from its series.
    QStringList categories() const;
    QVector<double> values() const;

    QChart* chart() const { return m_chart; }
    QChartView* view() const { return m_view; }
    // The chart drawn into a picture of the given size (the view's when empty).
    QImage render(const QSize& size = QSize()) const;
    bool savePng(const QString& path, const QSize& size = QSize(1000, 600)) const;

private:
    Kind m_kind;
    QChart* m_chart = nullptr;
    QChartView* m_view = nullptr;
    QString m_left;
    QString m_bottom;
    QColor m_color = Qt::red;
};
