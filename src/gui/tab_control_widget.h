#pragma once

#include <QTabBar>
#include <QWidget>

namespace quelin::gui {

// A tab control: a row of tabs over one shared area. Unlike a page control the tabs only
// choose; the controls in the area stay the same and are placed relative to the whole widget.
class TabControlWidget : public QWidget {
 public:
  explicit TabControlWidget(QWidget* parent);

  QTabBar* tabBar() const { return tabBar_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int tabBarHeight() const;

  QTabBar* tabBar_;
};

}  // namespace quelin::gui
