/*
 * Provides the graphics items of the report designer's scene. A band item draws a caption strip
 * above a white body with a 5 mm grid, and its bottom edge can be dragged to change the band's
 * height. Object items are children of a band item, so their positions are band-relative. They
 * paint a report object by building the same render items the engine paints, and they move and
 * resize by a corner handle, snapped to the designer's grid. Neither item edits the report itself:
 * on mouse release or drop they call back into TfrmReportDesigner through selectBand,
 * setBandHeight, commitSceneGeometry and dropExpression.
 */
#include "report/designitems.h"

#include "report/TfrmReportDesigner.h"
#include "report/reportengine.h"

#include <QCursor>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <cmath>

namespace report {

double snapToGrid(double v)
{
    // Rounds to the nearest multiple of the designer's snap step, with halves rounded away from
    // zero. For a step of 2, 6.9 → round(3.45) = 3 → 6.
    return std::round(v / TfrmReportDesigner::kSnap) * TfrmReportDesigner::kSnap;
}

namespace {

QString bandCaption(const TReportBand& b)
{
    // The caption adds the name, the data set, the group field (only for group headers) and the
    // column count (only above one) to the band kind's caption.
    QString c = bandKindCaption(b.kind);
    if (!b.name.isEmpty())
        c += QStringLiteral("  ") + b.name;
    if (!b.dataSet.isEmpty())
        c += QStringLiteral("：") + b.dataSet;
    if (b.kind == BandKind::GroupHeader && !b.groupField.isEmpty())
        c += QStringLiteral("：") + b.groupField;
    if (b.columns > 1)
        c += QStringLiteral("（%1 栏）").arg(b.columns);
    return c;
}

double deviceDpi(QPainter* p)
{
    // 96 dpi is used when the painter has no device.
    return p->device() ? p->device()->logicalDpiY() : 96.0;
}

} // namespace

// The index identifies the band in every callback to the designer. The caption is computed once
// here, so changes to the band need a new item to show.
TDesignBandItem::TDesignBandItem(TfrmReportDesigner* designer, int index, const TReportBand& band,
                                 double width)
    : m_designer(designer), m_index(index), m_caption(bandCaption(band)), m_height(band.height),
      m_width(width)
{
    setFlag(ItemIsSelectable, true);
    setAcceptHoverEvents(true);
    setAcceptDrops(true);
    setZValue(0);
}

QRectF TDesignBandItem::boundingRect() const
{
    // The rectangle extends upward by the caption height, because the caption is drawn above y =
    // 0, and 0.6 below for the border and the bottom-edge grab zone.
    return QRectF(0, -kCaptionHeight, m_width, m_height + kCaptionHeight + 0.6);
}

void TDesignBandItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF body(0, 0, m_width, m_height);
    const QRectF caption(0, -kCaptionHeight, m_width, kCaptionHeight);
    p->fillRect(caption, isSelected() ? QColor(0x9C, 0xC3, 0xE6) : QColor(0xDD, 0xE4, 0xEE));
    p->setFont(
        paintFont(TReportFont{resolveFontFamily(QStringLiteral("宋体")), 7.5, false, false, false, Qt::black},
                  deviceDpi(p)));
    p->setPen(QColor(0x30, 0x30, 0x50));
    p->drawText(caption.adjusted(1, 0, -1, 0), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
    p->fillRect(body, Qt::white);
    // Grid every 5 mm.
    p->setPen(QPen(QColor(0xE4, 0xE4, 0xE4), 0));
    // The lines start at 5 and stay strictly inside the band; the edges come from the border
    // rectangle. A pen width of 0 gives a one-pixel cosmetic line at any zoom.
    for (double x = 5; x < m_width; x += 5)
        p->drawLine(QPointF(x, 0), QPointF(x, m_height));
    for (double y = 5; y < m_height; y += 5)
        p->drawLine(QPointF(0, y), QPointF(m_width, y));
    p->setPen(QPen(isSelected() ? QColor(0x20, 0x60, 0xC0) : QColor(0xA0, 0xA0, 0xB0), 0));
    p->setBrush(Qt::NoBrush);
    p->drawRect(body);
}

bool TDesignBandItem::onBottomEdge(const QPointF& pos) const
{
    // The edge counts as hit within 0.8 units vertically, and horizontally only across the band's
    // width.
    return std::fabs(pos.y() - m_height) < 0.8 && pos.x() >= 0 && pos.x() <= m_width;
}

void TDesignBandItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    setCursor(onBottomEdge(event->pos()) ? Qt::SizeVerCursor : Qt::ArrowCursor);
}

void TDesignBandItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A press on the bottom edge starts resizing and is accepted, so the following move and
    // release events come to this item.
    if (event->button() == Qt::LeftButton && onBottomEdge(event->pos())) {
        m_resizing = true;
        event->accept();
        return;
    }
    QGraphicsItem::mousePressEvent(event);
    // Any other press selects the band in the designer after the default handling.
    m_designer->selectBand(m_index);
}

void TDesignBandItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_resizing) {
        QGraphicsItem::mouseMoveEvent(event);
        return;
    }
    // The bounding rectangle depends on m_height, so the scene must be told before it changes.
    prepareGeometryChange();
    // The height is snapped to the grid and never negative; zero is allowed.
    m_height = std::max(0.0, snapToGrid(event->pos().y()));
    update();
}

void TDesignBandItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_resizing) {
        m_resizing = false;
        // The designer learns the new height only once, on release, not on every move.
        m_designer->setBandHeight(m_index, m_height);
        return;
    }
    QGraphicsItem::mouseReleaseEvent(event);
}

void TDesignBandItem::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    // Only drags that carry text are accepted.
    event->setAccepted(event->mimeData()->hasText());
}

void TDesignBandItem::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    // The drop position, in band coordinates, and the dragged text go to the designer, which
    // decides what to create.
    m_designer->dropExpression(m_index, event->pos(), event->mimeData()->text());
    event->acceptProposedAction();
}

TDesignObjectItem::TDesignObjectItem(TfrmReportDesigner* designer, const TReportObject& object,
                                     TDesignBandItem* band)
    : QGraphicsItem(band), m_designer(designer), m_object(object), m_band(band),
      m_size(object.geometry.size())
{
    setFlag(ItemIsSelectable, true);
    setFlag(ItemIsMovable, true);
    // This flag is needed for itemChange to receive ItemPositionChange.
    setFlag(ItemSendsGeometryChanges, true);
    setAcceptHoverEvents(true);
    setPos(object.geometry.topLeft());
    setZValue(1);
}

QRectF TDesignObjectItem::handleRect() const
{
    // The handle is a 2.4-unit square centred on the bottom-right corner.
    return QRectF(m_size.width() - 1.2, m_size.height() - 1.2, 2.4, 2.4);
}

QRectF TDesignObjectItem::boundingRect() const
{
    // The margin of 1.3 covers the handle's 1.2 overhang plus the pen.
    return QRectF(QPointF(0, 0), m_size).adjusted(-1.3, -1.3, 1.3, 1.3);
}

QPainterPath TDesignObjectItem::shape() const
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill); // the handle overlaps the box
    // The hit area is 0.8 larger than the box, so thin and zero-height lines can still be grabbed.
    // The handle is included only when selected, matching the hover and press checks.
    path.addRect(QRectF(QPointF(0, 0), m_size).adjusted(-0.8, -0.8, 0.8, 0.8));
    if (isSelected())
        path.addRect(handleRect());
    return path;
}

void TDesignObjectItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF r(QPointF(0, 0), m_size);
    p->save();
    switch (m_object.kind) {
    case ObjectKind::Text: {
        TRenderItem it = layoutTextItem(m_object, m_object.text, r);
        paintItem(*p, it);
        break;
    }
    case ObjectKind::Line: {
        TRenderItem it;
        it.kind = TRenderItem::Line;
        // A line runs from the top-left to the bottom-right corner of the box, so a box of zero
        // height gives a horizontal line.
        it.line = QLineF(QPointF(0, 0), QPointF(m_size.width(), m_size.height()));
        it.frameWidth = m_object.frameWidth;
        it.frameColor = m_object.frameColor;
        paintItem(*p, it);
        break;
    }
    case ObjectKind::Rect: {
        TRenderItem it;
        it.kind = TRenderItem::Rect;
        it.rect = r;
        it.frame = m_object.frame;
        it.frameWidth = m_object.frameWidth;
        it.frameColor = m_object.frameColor;
        it.fillColor = m_object.fillColor;
        paintItem(*p, it);
        break;
    }
    case ObjectKind::Chart: {
        // A sample of the chart's kind; the rows come when the report is made.
        TRenderItem it;
        it.kind = TRenderItem::Chart;
        it.rect = r;
        it.text = m_object.text;
        it.font = m_object.font;
        it.font.family = resolveFontFamily(m_object.font.family);
        it.chartKind = m_object.chartKind;
        // The object's fill colour replaces the chart colour only when it is valid.
        if (m_object.fillColor.isValid())
            it.chartColor = m_object.fillColor;
        it.chartLabels = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        it.chartValues = {3, 5, 2};
        paintItem(*p, it);
        break;
    }
    case ObjectKind::Picture:
    case ObjectKind::FieldPicture: {
        // If the stored bytes cannot be decoded, a grey placeholder with a caption is drawn
        // instead.
        const QImage img = QImage::fromData(m_object.picture);
        if (!img.isNull()) {
            TRenderItem it;
            it.kind = TRenderItem::Image;
            it.rect = r;
            it.image = img;
            it.keepAspect = m_object.keepAspect;
            paintItem(*p, it);
        } else {
            p->fillRect(r, QColor(0xF2, 0xF2, 0xE8));
            p->setPen(QColor(0x80, 0x80, 0x80));
            p->setFont(paintFont(
                TReportFont{resolveFontFamily(QStringLiteral("宋体")), 7, false, false, false, Qt::black},
                deviceDpi(p)));
            p->drawText(r, Qt::AlignCenter | Qt::TextWordWrap,
                        m_object.kind == ObjectKind::Picture ? QStringLiteral("图片") : m_object.text);
        }
        break;
    }
    }
    // Objects without a frame get a dotted outline, so they stay visible in the designer.
    if (m_object.kind != ObjectKind::Line && m_object.frame == FrameNone) {
        p->setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 0, Qt::DotLine));
        p->setBrush(Qt::NoBrush);
        p->drawRect(r);
    }
    if (isSelected()) {
        p->setPen(QPen(QColor(0x20, 0x60, 0xE0), 0, Qt::DashLine));
        p->setBrush(Qt::NoBrush);
        p->drawRect(r);
        p->fillRect(handleRect(), QColor(0x20, 0x60, 0xE0));
    }
    p->restore();
}

QVariant TDesignObjectItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemPositionChange && m_band) {
        QPointF p = value.toPointF();
        // A moved object is snapped and kept inside its band. For example, with a band 100 wide
        // and an object 30 wide, dragging to x = 85 gives 70. An object larger than the band is
        // pinned at 0.
        p.setX(std::clamp(snapToGrid(p.x()), 0.0, std::max(0.0, m_band->width() - m_size.width())));
        p.setY(std::clamp(snapToGrid(p.y()), 0.0, std::max(0.0, m_band->height() - m_size.height())));
        return p;
    }
    // The handle and the dashed box depend on the selection, so the item is repainted.
    if (change == ItemSelectedHasChanged)
        update();
    return QGraphicsItem::itemChange(change, value);
}

void TDesignObjectItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    setCursor(isSelected() && handleRect().contains(event->pos()) ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
}

void TDesignObjectItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The position at press time is remembered, so that on release a move can be told apart from a
    // click.
    m_pressPos = pos();
    // Only a selected item shows the handle, so only then can a press on it start resizing.
    if (event->button() == Qt::LeftButton && isSelected() && handleRect().contains(event->pos())) {
        m_resizing = true;
        event->accept();
        return;
    }
    QGraphicsItem::mousePressEvent(event);
}

void TDesignObjectItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_resizing) {
        QGraphicsItem::mouseMoveEvent(event);
        return;
    }
    // The width is capped so the right edge stays inside the band; without a band it is
    // effectively unbounded.
    const double maxW = m_band ? m_band->width() - pos().x() : 1e6;
    const double w = std::clamp(snapToGrid(event->pos().x()), TfrmReportDesigner::kSnap, maxW);
    // Lines may have zero height, while other objects keep at least one snap step in each
    // direction.
    const double h = std::max(m_object.kind == ObjectKind::Line ? 0.0 : TfrmReportDesigner::kSnap,
                              snapToGrid(event->pos().y()));
    prepareGeometryChange();
    m_size = QSizeF(w, h);
    update();
}

void TDesignObjectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    const bool resized = m_resizing;
    m_resizing = false;
    // After a resize, the base release is skipped because the base press was skipped too. The
    // designer is told of the geometry only when the item was resized or actually moved.
    if (!resized)
        QGraphicsItem::mouseReleaseEvent(event);
    if (resized || pos() != m_pressPos)
        m_designer->commitSceneGeometry();
}

} // namespace report
