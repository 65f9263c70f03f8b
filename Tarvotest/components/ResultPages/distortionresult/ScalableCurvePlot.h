#pragma once
// A QML item that paints any number of polylines, each a list of y values
// in text form with a colour name, scaled into the item by settable x and y
// value ranges (x of a point is its index). It draws no axes or labels.
#include <QQuickPaintedItem>
#include <QStringList>

#include <memory>
#include <vector>

class ScalableCurvePlot : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(float itemWidth WRITE setItemWidth)
    Q_PROPERTY(float xAxisMax READ xAxisMax WRITE setxAxisMax)
    Q_PROPERTY(float xAxisMin READ xAxisMin WRITE setXAxisMin)
    Q_PROPERTY(float yAxisMax READ yAxisMax WRITE setYAxisMax)
    Q_PROPERTY(float yAxisMin READ yAxisMin WRITE setYAxisMin)
    Q_PROPERTY(float xAxisWidth READ xAxisWidth WRITE setXAxisWidth NOTIFY xAxisWidthChanged)
    Q_PROPERTY(float yAxisHeight READ yAxisHeight WRITE setYAxisHeight)

public:
    explicit ScalableCurvePlot(QQuickItem* parent = nullptr);
    ~ScalableCurvePlot() override;

    void paint(QPainter* painter) override;

    float xAxisMax() const { return m_xAxisMax; }
    float xAxisMin() const { return m_xAxisMin; }
    float yAxisMax() const { return m_yAxisMax; }
    float yAxisMin() const { return m_yAxisMin; }
    float xAxisWidth() const { return m_xAxisWidth; }
    float yAxisHeight() const { return m_yAxisHeight; }
    int lineCount() const { return int(m_lines.size()); }

signals:
    void xAxisWidthChanged(float width);

public slots:
    void setItemWidth(float f_item_width);
    void setxAxisMax(float f_x_axis_max);
    void setXAxisMin(float f_x_axis_min);
    void setYAxisMax(float f_y_axis_max);
    void setYAxisMin(float f_y_axis_min);
    void setXAxisWidth(float f_x_axis_width);
    void setYAxisHeight(float f_y_axis_height);
    void add_line_data(QStringList s_temper_list, QString s_color);
    void remove_line_data(int index);
    void clear_data();
    void rePaint();
    float xAxis_value_to_pos(float f_value);
    float yAxis_value_to_pos(float f_value);
    int xAxis_pos_to_point(float f_pos);

private:
    struct Line
    {
        QString colour;
        QStringList values;
    };

    // A new item maps the unit ranges 0..1 onto one pixel until it is set.
    float m_itemWidth = 1.0f;
    float m_xAxisMax = 1.0f;
    float m_xAxisMin = 0.0f;
    float m_yAxisMax = 1.0f;
    float m_yAxisMin = 0.0f;
    float m_xAxisWidth = 1.0f;
    float m_yAxisHeight = 1.0f;
    std::vector<std::unique_ptr<Line>> m_lines;
};
