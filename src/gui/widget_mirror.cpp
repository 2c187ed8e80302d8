#include "gui/widget_mirror.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <algorithm>

#include "gui/canvas_widget.h"
#include "gui/design_look.h"
#include "gui/drop_down_combo.h"
#include "gui/list_box_widget.h"
#include "gui/tab_control_widget.h"
#include "gui/up_down_widget.h"
#include "gui/view_text.h"

namespace quelin::gui {

namespace {

// An edit without a length limit.
constexpr int kUnlimitedLength = 32767;

QString qt(const std::string& text) {
  return viewText(text);
}

QColor qt(Color color) {
  return {color.r, color.g, color.b};
}

Qt::Alignment alignmentOf(TextAlign alignment) {
  switch (alignment) {
    case TextAlign::Center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case TextAlign::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case TextAlign::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

QStringList qtList(const std::vector<std::string>& items) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& item : items) {
    list.append(qt(item));
  }
  return list;
}

void mirrorCommon(const Control& control, QWidget& widget) {
  const Rect& b = control.bounds();
  const QRect geometry(b.left, b.top, b.width, b.height);
  if (widget.geometry() != geometry) {
    widget.setGeometry(geometry);
  }
  if (widget.isHidden() == control.visible()) {
    widget.setVisible(control.visible());
  }
  if (widget.testAttribute(Qt::WA_Disabled) == control.enabled()) {
    widget.setEnabled(control.enabled());
  }
  QFont font = control.fixedPitch() ? designFixedFont() : widget.font();
  font.setBold(control.bold());
  if (!(font == widget.font())) {
    widget.setFont(font);
  }
}

// Text colour for the enabled look only: a disabled control keeps the style's grey.
void setTextColor(QPalette& palette, QPalette::ColorRole role, Color color) {
  palette.setColor(QPalette::Active, role, qt(color));
  palette.setColor(QPalette::Inactive, role, qt(color));
}

void mirrorPanelColors(const Control& control, QWidget& widget) {
  QPalette palette = QApplication::palette(&widget);
  palette.setColor(QPalette::Window, qt(control.color()));
  setTextColor(palette, QPalette::WindowText, control.fontColor());
  widget.setPalette(palette);
}

void mirrorLabelColors(const Control& control, QWidget& widget) {
  QPalette palette = QApplication::palette(&widget);
  setTextColor(palette, QPalette::WindowText, control.fontColor());
  widget.setPalette(palette);
}

// Edits, memos and lists show the window colour unless the design gives them their own.
void mirrorFieldColors(const Control& control, QWidget& widget) {
  QPalette palette = QApplication::palette(&widget);
  if (!(control.color() == colors::kButtonFace)) {
    palette.setColor(QPalette::Base, qt(control.color()));
  }
  if (!(control.fontColor() == colors::kWindowText)) {
    setTextColor(palette, QPalette::Text, control.fontColor());
  }
  widget.setPalette(palette);
}

// The room a label has for its text: QLabel indents a framed text by half an "x".
int textRoom(const QLabel& label, const QFont& font) {
  const QFontMetrics metrics(font);
  const int indent = label.indent() >= 0      ? label.indent()
                     : label.frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2
                                              : 0;
  return label.contentsRect().width() - indent;
}

// Texts the program writes at run time (the status strip's " Disconnected!") may be wider
// than the design font allows on this desktop: such a text is narrowed until it fits, rather
// than cut.
void fitLabelFont(QLabel& label) {
  constexpr int kNarrowestStretch = 60;
  constexpr int kStretchStep = 5;
  QFont font = label.font();
  font.setStretch(QFont::Unstretched);
  for (int stretch = QFont::Unstretched; stretch >= kNarrowestStretch; stretch -= kStretchStep) {
    font.setStretch(stretch);
    if (QFontMetrics(font).horizontalAdvance(label.text()) <= textRoom(label, font)) {
      break;
    }
  }
  if (!(font == label.font())) {
    label.setFont(font);
  }
}

void setLabelText(QLabel& label, const Control& control) {
  if (label.text() != qt(control.text())) {
    label.setText(qt(control.text()));
  }
  if (label.alignment() != alignmentOf(control.alignment())) {
    label.setAlignment(alignmentOf(control.alignment()));
  }
  fitLabelFont(label);
}

void mirrorEdit(const Control& control, QLineEdit& edit) {
  if (edit.text() != qt(control.text())) {
    edit.setText(qt(control.text()));
  }
  // Each property is set only when it differs: some setters reset the cursor and selection.
  if (edit.isReadOnly() != control.readOnly()) {
    edit.setReadOnly(control.readOnly());
  }
  const int maxLength = control.maxLength() > 0 ? control.maxLength() : kUnlimitedLength;
  if (edit.maxLength() != maxLength) {
    edit.setMaxLength(maxLength);
  }
  if (edit.alignment() != alignmentOf(control.alignment())) {
    edit.setAlignment(alignmentOf(control.alignment()));
  }
  mirrorFieldColors(control, edit);
}

// A memo that gets lines shows the newest one, as a log does: the caret goes to the end and the
// view scrolls until the last line shows in full at the bottom. A memo out of sight is
// scrolled as far as it goes; it settles at the same place when shown (its scroll range is
// measured again then).
void followNewestLine(QPlainTextEdit& memo) {
  memo.moveCursor(QTextCursor::End);
  QScrollBar& bar = *memo.verticalScrollBar();
  bar.setValue(bar.maximum());
}

void mirrorMemo(const Control& control, QPlainTextEdit& memo, MirrorCache& cache) {
  const std::vector<std::string>& lines = control.lines();
  const bool appended = cache.itemsShown && lines.size() > cache.items.size() &&
                        std::equal(cache.items.begin(), cache.items.end(), lines.begin());
  if (appended) {
    // Lines only added at the end (the usual case of a log): append them, keep the rest.
    for (std::size_t i = cache.items.size(); i < lines.size(); ++i) {
      memo.appendPlainText(qt(lines[i]));
    }
    followNewestLine(memo);
  } else if (!cache.itemsShown || lines != cache.items) {
    memo.setPlainText(qtList(lines).join(QLatin1Char('\n')));
    followNewestLine(memo);
  }
  cache.items = lines;
  cache.itemsShown = true;
  if (memo.isReadOnly() != control.readOnly()) {
    memo.setReadOnly(control.readOnly());
  }
  mirrorFieldColors(control, memo);
}

// Lists and combo boxes are refilled only when their items changed.
bool itemsChanged(const Control& control, MirrorCache& cache) {
  if (cache.itemsShown && control.items() == cache.items) {
    return false;
  }
  cache.items = control.items();
  cache.itemsShown = true;
  return true;
}

void mirrorComboBox(const Control& control, QComboBox& combo, MirrorCache& cache) {
  if (itemsChanged(control, cache)) {
    combo.clear();
    combo.addItems(qtList(control.items()));
  }
  if (combo.currentIndex() != control.itemIndex()) {
    combo.setCurrentIndex(control.itemIndex());
  }
  // With no item chosen the list shows its text (the port list says "none").
  const QString placeholder = control.itemIndex() < 0 ? qt(control.text()) : QString();
  if (combo.placeholderText() != placeholder) {
    combo.setPlaceholderText(placeholder);
  }
}

void mirrorListBox(const Control& control, ListBoxWidget& list, MirrorCache& cache) {
  if (itemsChanged(control, cache)) {
    const std::vector<std::string>& items = control.items();
    if (static_cast<std::size_t>(list.count()) == items.size()) {
      // Same rows, new texts (a parameter re-read): keep the list where the user scrolled it.
      for (int row = 0; row < list.count(); ++row) {
        const QString text = qt(items[static_cast<std::size_t>(row)]);
        if (list.item(row)->text() != text) {
          list.item(row)->setText(text);
        }
      }
    } else {
      list.clear();
      list.addItems(qtList(items));
    }
  }
  if (control.itemIndex() < 0) {
    list.clearSelection();
    list.setCurrentRow(-1);
  } else if (list.currentRow() != control.itemIndex()) {
    list.setCurrentRow(control.itemIndex());
  }
  mirrorFieldColors(control, list);
}

void mirrorTrackBar(const Control& control, QSlider& slider) {
  const bool vertical = control.orientation() == Orientation::Vertical;
  slider.setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
  // A vertical track bar has its minimum at the top.
  slider.setInvertedAppearance(vertical);
  slider.setInvertedControls(vertical);
  slider.setRange(control.min(), control.max());
  slider.setTickInterval(control.tickFrequency());
  slider.setValue(control.position());
}

void mirrorTabControl(const Control& control, TabControlWidget& tabs, MirrorCache& cache) {
  QTabBar& bar = *tabs.tabBar();
  const QSignalBlocker blocker(&bar);
  if (itemsChanged(control, cache)) {
    while (bar.count() > 0) {
      bar.removeTab(bar.count() - 1);
    }
    for (const std::string& item : control.items()) {
      bar.addTab(qt(item));
    }
  }
  if (control.itemIndex() >= 0 && control.itemIndex() < bar.count()) {
    bar.setCurrentIndex(control.itemIndex());
  }
}

void mirrorPage(const Control& control, QWidget& page, const MirrorCache& cache) {
  if (cache.pageControl == nullptr) {
    return;
  }
  // Hiding the shown page makes the page control choose another: that is no user's choice.
  const QSignalBlocker blocker(cache.pageControl);
  const int index = cache.pageControl->indexOf(&page);
  if (index < 0) {
    return;
  }
  if (cache.pageControl->tabText(index) != qt(control.text())) {
    cache.pageControl->setTabText(index, qt(control.text()));
  }
  if (cache.pageControl->isTabVisible(index) != control.visible()) {
    cache.pageControl->setTabVisible(index, control.visible());
  }
  if (page.testAttribute(Qt::WA_Disabled) == control.enabled()) {
    page.setEnabled(control.enabled());
  }
}

void mirrorForm(const Control& control, QWidget& window, const MirrorCache& cache) {
  if (window.windowTitle() != qt(control.text())) {
    window.setWindowTitle(qt(control.text()));
  }
  QSize size(control.width(), control.height());
  if (!cache.serviceArea.isEmpty()) {
    size = size.expandedTo(QSize(cache.serviceArea.right() + 1, cache.serviceArea.bottom() + 1));
  }
  if (window.minimumSize() != size || window.maximumSize() != size) {
    window.setFixedSize(size);
  }
}

void mirrorByKind(const Control& control, QWidget& widget, MirrorCache& cache) {
  switch (control.kind()) {
    case ControlKind::PageControl: {
      auto& tabs = static_cast<QTabWidget&>(widget);
      if (control.itemIndex() >= 0 && control.itemIndex() < tabs.count()) {
        tabs.setCurrentIndex(control.itemIndex());
      }
      return;
    }
    case ControlKind::TabControl:
      mirrorTabControl(control, static_cast<TabControlWidget&>(widget), cache);
      return;
    case ControlKind::Panel:
      setLabelText(static_cast<QLabel&>(widget), control);
      mirrorPanelColors(control, widget);
      return;
    case ControlKind::Label:
      setLabelText(static_cast<QLabel&>(widget), control);
      mirrorLabelColors(control, widget);
      return;
    case ControlKind::Button:
    case ControlKind::BitBtn:
      if (auto& button = static_cast<QPushButton&>(widget); button.text() != qt(control.text())) {
        button.setText(qt(control.text()));
      }
      return;
    case ControlKind::Edit:
      mirrorEdit(control, static_cast<QLineEdit&>(widget));
      return;
    case ControlKind::Memo:
      mirrorMemo(control, static_cast<QPlainTextEdit&>(widget), cache);
      return;
    case ControlKind::RadioButton:
    case ControlKind::CheckBox: {
      auto& button = static_cast<QAbstractButton&>(widget);
      if (button.text() != qt(control.text())) {
        button.setText(qt(control.text()));
      }
      button.setChecked(control.checked());
      return;
    }
    case ControlKind::ComboBox:
      mirrorComboBox(control, static_cast<QComboBox&>(widget), cache);
      return;
    case ControlKind::ListBox:
      mirrorListBox(control, static_cast<ListBoxWidget&>(widget), cache);
      return;
    case ControlKind::TrackBar:
      mirrorTrackBar(control, static_cast<QSlider&>(widget));
      return;
    case ControlKind::UpDown:
      static_cast<UpDownWidget&>(widget).setOrientation(control.orientation());
      return;
    case ControlKind::ProgressBar: {
      auto& bar = static_cast<QProgressBar&>(widget);
      bar.setRange(control.min(), control.max());
      bar.setValue(std::clamp(control.position(), control.min(), std::max(control.min(), control.max())));
      return;
    }
    case ControlKind::GroupBox:
      if (auto& group = static_cast<QGroupBox&>(widget); group.title() != qt(control.text())) {
        group.setTitle(qt(control.text()));
      }
      return;
    default:
      return;
  }
}

}  // namespace

void mirrorControl(const Control& control, QWidget& widget, MirrorCache& cache) {
  const QSignalBlocker blocker(&widget);
  if (control.kind() == ControlKind::Form) {
    mirrorForm(control, widget, cache);
    return;
  }
  if (control.kind() == ControlKind::TabSheet) {
    mirrorPage(control, widget, cache);
    return;
  }
  mirrorCommon(control, widget);
  // Controls with a canvas (images, paint boxes, the pitch drawing panel) show only their
  // pixels; the view repaints them when the canvas changes.
  if (dynamic_cast<CanvasWidget*>(&widget) != nullptr) {
    return;
  }
  mirrorByKind(control, widget, cache);
}

}  // namespace quelin::gui
