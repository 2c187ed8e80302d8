/*
 * Draws a tab control as a bare QTabBar across the top with a style-drawn tab-widget frame below
 * it; the layout is worked out again on every resize and paint.
 */
#include "gui/tab_control_widget.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>

namespace quelin::gui {

TabControlWidget::TabControlWidget(QWidget* parent) : QWidget(parent), tabBar_(new QTabBar(this)) {
  tabBar_->setDrawBase(false);
  tabBar_->setExpanding(false);
  tabBar_->setUsesScrollButtons(true);
}

int TabControlWidget::tabBarHeight() const {
  return tabBar_->sizeHint().height();
}

void TabControlWidget::resizeEvent(QResizeEvent*) {
  tabBar_->setGeometry(0, 0, width(), tabBarHeight());
}

void TabControlWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionTabWidgetFrame frame;
  frame.initFrom(this);
  // The frame starts one pixel above the bar's bottom so the two join: a 24-pixel bar puts it at y
  // 23.
  const int top = tabBarHeight() - 1;
  frame.rect = QRect(0, top, width(), height() - top);
  frame.shape = QTabBar::RoundedNorth;
  frame.tabBarSize = tabBar_->sizeHint();
  frame.tabBarRect = tabBar_->geometry();
  style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

}  // namespace quelin::gui
