/*
 * Keeps a list of coloured polylines and paints them through a linear mapping from value ranges to
 * item pixels. The setters and the line-list slots only store their values and request no repaint,
 * so a caller makes its changes first and then calls rePaint. paint reads each text value, maps
 * index and value with the two value_to_pos methods and joins the points into one path per line.
 */
#include "ScalableCurvePlot.h"

#include "Logger.h"

#include <QDebug>
#include <QPainter>
#include <QPainterPath>

ScalableCurvePlot::ScalableCurvePlot(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    FUNCTION_TRACE;
}

ScalableCurvePlot::~ScalableCurvePlot() = default;

void ScalableCurvePlot::setItemWidth(float f_item_width) { m_itemWidth = f_item_width; }
void ScalableCurvePlot::setxAxisMax(float f_x_axis_max) { m_xAxisMax = f_x_axis_max; }
void ScalableCurvePlot::setXAxisMin(float f_x_axis_min) { m_xAxisMin = f_x_axis_min; }
void ScalableCurvePlot::setYAxisMax(float f_y_axis_max) { m_yAxisMax = f_y_axis_max; }
void ScalableCurvePlot::setYAxisMin(float f_y_axis_min) { m_yAxisMin = f_y_axis_min; }
void ScalableCurvePlot::setYAxisHeight(float f_y_axis_height) { m_yAxisHeight = f_y_axis_height; }

void ScalableCurvePlot::setXAxisWidth(float f_x_axis_width)
{
    // Kept and announced only: the x scale is taken from m_itemWidth.
    m_xAxisWidth = f_x_axis_width;
    emit xAxisWidthChanged(f_x_axis_width);
}

void ScalableCurvePlot::add_line_data(QStringList s_temper_list, QString s_color)
{
    m_lines.push_back(std::make_unique<Line>(Line{s_color, s_temper_list}));
}

void ScalableCurvePlot::remove_line_data(int index)
{
    // An index outside the list is ignored; removing a line moves the later ones down by one.
    if (index >= 0 && index < int(m_lines.size()))
        m_lines.erase(m_lines.begin() + index);
}

void ScalableCurvePlot::clear_data()
{
    m_lines.clear();
}

void ScalableCurvePlot::rePaint()
{
    update();
}

float ScalableCurvePlot::xAxis_value_to_pos(float f_value)
{
    // The maximum must differ from the minimum, here and in the two methods below, as their
    // difference is a divisor.
    return m_itemWidth / (m_xAxisMax - m_xAxisMin) * (f_value - m_xAxisMin);
}

float ScalableCurvePlot::yAxis_value_to_pos(float f_value)
{
    // Measured down from the maximum because item y grows downwards: height 200, range 0..1 and
    // value 0.25 give 150.
    return m_yAxisHeight / (m_yAxisMax - m_yAxisMin) * (m_yAxisMax - f_value);
}

int ScalableCurvePlot::xAxis_pos_to_point(float f_pos)
{
    // Inverse of xAxis_value_to_pos, cut to a whole index: width 100, range 0..10 and position 57
    // give 5.7, so 5.
    return int(m_xAxisMin + f_pos / (m_itemWidth / (m_xAxisMax - m_xAxisMin)));
}

void ScalableCurvePlot::paint(QPainter* painter)
{
    if (m_lines.empty()) {
        qDebug() << "Empty";
        return;
    }
    QPen pen;
    pen.setWidth(1);
    QFont font = painter->font();
    font.setPixelSize(12);
    painter->setFont(font);
    for (const std::unique_ptr<Line>& line : m_lines) {
        if (line->values.isEmpty()) {
            qDebug() << "ScalableCurvePlot::paint()  s_one_line_data.length() < 1";
            return;
        }
        pen.setColor(QColor(line->colour));
        painter->setPen(pen);
        QPainterPath path;
        for (int j = 0; j < line->values.size(); ++j) {
            // Text that is not a number is drawn as 0, which keeps later points at their own
            // index.
            bool ok = false;
            float v = line->values[j].toFloat(&ok);
            if (!ok)
                v = 0.0f;
            const QPointF p(xAxis_value_to_pos(float(j)), yAxis_value_to_pos(v));
            if (j == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        painter->drawPath(path);
    }
}
