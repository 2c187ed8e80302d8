/*
 * Makes a single-selection list with a sunken two-pixel frame and no horizontal scroll bar. Its
 * rows are drawn at a fixed height with fixed tab stops, and it marks when the current row changes
 * because of a mouse press.
 */
#include "gui/list_box_widget.h"

#include <QPainter>
#include <QTextOption>

namespace quelin::gui {

namespace {
constexpr int kTextIndent = 2;
}

ListBoxWidget::ListBoxWidget(QWidget* parent) : QListWidget(parent) {
  // The delegate is parented to the list, so it is freed with it.
  setItemDelegate(new ListBoxDelegate(this));
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(kFrameWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ListBoxWidget::mousePressEvent(QMouseEvent* event) {
  // The flag spans the whole base handling, so signals raised by the press inside it see
  // pressing() as true.
  pressing_ = true;
  QListWidget::mousePressEvent(event);
  pressing_ = false;
}

void ListBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  const QPalette& palette = option.palette;
  painter->save();
  if (selected) {
    painter->fillRect(option.rect, palette.brush(QPalette::Highlight));
  }
  painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  QTextOption textOption(Qt::AlignLeft | Qt::AlignVCenter);
  textOption.setWrapMode(QTextOption::NoWrap);
  textOption.setTabStopDistance(ListBoxWidget::kTabStop);
  // The text starts 2 pixels in from the row's left edge.
  const QRectF textRect = QRectF(option.rect).adjusted(kTextIndent, 0, 0, 0);
  painter->setFont(option.font);
  painter->drawText(textRect, index.data(Qt::DisplayRole).toString(), textOption);
  if (option.state.testFlag(QStyle::State_HasFocus)) {
    painter->setPen(QPen(palette.color(QPalette::HighlightedText), 1, Qt::DotLine));
    // Half-pixel insets keep the 1-pixel dotted focus outline inside the row.
    painter->drawRect(QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5));
  }
  painter->restore();
}

QSize ListBoxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Only the height is fixed, at kRowHeight; the width comes from the base delegate.
  return {QStyledItemDelegate::sizeHint(option, index).width(), ListBoxWidget::kRowHeight};
}

}  // namespace quelin::gui
