/*
 * Wraps a QChart in a widget that shows one value per label, either as bars or as a pie, with the
 * kind fixed at construction. setData discards all series and axes and builds them anew, so each
 * call replaces what was shown. The axis titles and bar colour are kept in members so they apply
 * to the axes and bar set of the next setData. categories() and values() read the data back from
 * the live series, and render draws the chart into an image, optionally at a size other than the
 * view's.
 */
#include "queries/statchart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

TStatChart::TStatChart(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_chart = new QChart;
    // Only the pie shows a legend. A bar chart names its bars on the category axis instead.
    m_chart->legend()->setVisible(kind == Pie);
    m_chart->legend()->setAlignment(Qt::AlignRight);
    m_view = new QChartView(m_chart, this);
    m_view->setRenderHint(QPainter::Antialiasing);
    lay->addWidget(m_view);
}

void TStatChart::setTitle(const QString& title)
{
    m_chart->setTitle(title);
}

QString TStatChart::title() const
{
    return m_chart->title();
}

void TStatChart::setAxisTitles(const QString& left, const QString& bottom)
{
    m_left = left;
    m_bottom = bottom;
    // Titles are applied to the axes that exist now. They are also stored, so setData puts them on
    // the axes it creates later.
    for (QAbstractAxis* a : m_chart->axes(Qt::Vertical))
        a->setTitleText(left);
    for (QAbstractAxis* a : m_chart->axes(Qt::Horizontal))
        a->setTitleText(bottom);
}

void TStatChart::setData(const QStringList& labels, const QVector<double>& values)
{
    // Axes are removed as well because the bar branch adds fresh ones on each call. Keeping the
    // old ones would leave stale axes attached to the chart.
    m_chart->removeAllSeries();
    for (QAbstractAxis* a : m_chart->axes())
        m_chart->removeAxis(a);
    if (m_kind == Pie) {
        auto* pie = new QPieSeries;
        // Pairs stop at the shorter list, so surplus labels or values are dropped.
        for (int i = 0; i < labels.size() && i < values.size(); ++i) {
            QPieSlice* s = pie->append(labels.at(i), values.at(i));
            // Each slice is labelled "label：value", for example "A：120". categories() cuts the
            // label at the first full-width colon to recover "A".
            s->setLabel(labels.at(i) + QStringLiteral("：") + QString::number(values.at(i)));
            s->setLabelVisible(true);
        }
        m_chart->addSeries(pie);
        return;
    }
    auto* set = new QBarSet(m_left);
    set->setColor(m_color);
    // Only as many values as there are labels go into the bar set.
    for (int i = 0; i < labels.size() && i < values.size(); ++i)
        *set << values.at(i);
    auto* bars = new QBarSeries;
    bars->append(set);
    bars->setLabelsVisible(true);
    bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    bars->setLabelsFormat(QStringLiteral("@value"));
    m_chart->addSeries(bars);
    auto* x = new QBarCategoryAxis;
    x->append(labels);
    x->setTitleText(m_bottom);
    // With more than 12 labels, they are turned vertical so they do not overlap.
    x->setLabelsAngle(labels.size() > 12 ? -90 : 0);
    auto* y = new QValueAxis;
    y->setTitleText(m_left);
    y->setLabelFormat(QStringLiteral("%.0f"));
    // lo and hi start at 0, so the axis always includes zero. Values {5, 20} give a range of 0 to
    // 22, with 10% headroom. Values that are all 0 give 0 to 1. Values {-4, -1} give hi = 0, so
    // the range is -4 to 0.
    double lo = 0;
    double hi = 0;
    for (double v : values) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    y->setRange(lo, hi > lo ? hi * 1.1 : lo + 1);
    m_chart->addAxis(x, Qt::AlignBottom);
    m_chart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(x);
    bars->attachAxis(y);
}

QStringList TStatChart::categories() const
{
    QStringList out;
    const QList<QAbstractSeries*> series = m_chart->series();
    if (series.isEmpty())
        return out;
    // The chart kind is recognised from the type of the first series, not from m_kind.
    if (auto* pie = qobject_cast<QPieSeries*>(series.first())) {
        for (QPieSlice* s : pie->slices())
            out << s->label().section(QStringLiteral("："), 0, 0);
        return out;
    }
    // For bars, the labels come from the category axis, because the bar set holds only numbers.
    for (QAbstractAxis* a : m_chart->axes(Qt::Horizontal))
        if (auto* c = qobject_cast<QBarCategoryAxis*>(a))
            out = c->categories();
    return out;
}

QVector<double> TStatChart::values() const
{
    QVector<double> out;
    const QList<QAbstractSeries*> series = m_chart->series();
    if (series.isEmpty())
        return out;
    if (auto* pie = qobject_cast<QPieSeries*>(series.first())) {
        for (QPieSlice* s : pie->slices())
            out << s->value();
        return out;
    }
    // Only the first bar set is read, which is the only one setData creates.
    if (auto* bars = qobject_cast<QBarSeries*>(series.first()))
        if (!bars->barSets().isEmpty()) {
            const QBarSet* set = bars->barSets().first();
            for (int i = 0; i < set->count(); ++i)
                out << set->at(i);
        }
    return out;
}

QImage TStatChart::render(const QSize& wanted) const
{
    // An invalid size, such as the default QSize(), means the view's current size.
    const QSize size = wanted.isValid() ? wanted : m_view->size();
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::white);
    // Drawn at the picture's size without disturbing the view on screen.
    const QSizeF before = m_chart->size();
    // A visible view is rendered directly, scaled into the image. A hidden one has its chart
    // resized to the picture's size and its scene drawn, and the old chart size is restored
    // afterwards.
    const bool visible = m_view->isVisible();
    if (!visible)
        m_chart->resize(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (visible)
        m_view->render(&p, QRectF(QPointF(0, 0), size));
    else
        m_chart->scene()->render(&p, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    p.end();
    if (!visible)
        m_chart->resize(before);
    return img;
}

bool TStatChart::savePng(const QString& path, const QSize& size) const
{
    // Returns false when the image cannot be written as PNG. The default size comes from the
    // declaration, 1000×600.
    return render(size).save(path, "PNG");
}
