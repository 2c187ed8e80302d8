#pragma once

#include <QListWidget>
#include <QStyledItemDelegate>

namespace quelin::gui {

// A list box as the program expects it: rows of a fixed height, so that the program can tell
// where a row lies (its in-place editors are placed over a row by arithmetic), and TAB
// characters expanded to fixed stops, so that the "=" of parameter rows line up.
class ListBoxWidget : public QListWidget {
 public:
  static constexpr int kRowHeight = 13;
  // 56 dialog units of the design font (4 dialog units = one average character of 6 pixels).
  static constexpr int kTabStop = 84;
  static constexpr int kFrameWidth = 2;

  explicit ListBoxWidget(QWidget* parent);

  // True while a mouse press is being handled: the row it makes current is chosen by the press
  // itself, not by the keys.
  bool pressing() const { return pressing_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  bool pressing_ = false;
};

class ListBoxDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace quelin::gui
