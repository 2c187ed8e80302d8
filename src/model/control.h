#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/canvas.h"

namespace quelin {

class FormModel;

enum class ControlKind {
  Form,
  PageControl,
  TabSheet,
  TabControl,
  Panel,
  Label,
  Button,
  BitBtn,
  Edit,
  Memo,
  RadioButton,
  CheckBox,
  ComboBox,
  ListBox,
  TrackBar,
  UpDown,
  ProgressBar,
  GroupBox,
  Image,
  PaintBox,
  Timer,
  PopupMenu,
  MenuItem,
};

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class MouseButton { Left, Right, Middle };
enum class Orientation { Horizontal, Vertical };
enum class TextAlign { Left, Center, Right };

// One control of the main window, as a plain record the view mirrors. The setters follow the
// rules of the original controls about which changes run an event handler when the program
// itself makes them (see each setter); the user* functions are what the view calls when the
// user acts, and always run the matching handler.
class Control {
 public:
  using Handler = std::function<void(Control& sender)>;
  using KeyHandler = std::function<void(Control& sender, int key)>;
  using MouseHandler = std::function<void(Control& sender, MouseButton button, int x, int y)>;

  Control(FormModel& form, std::string name, ControlKind kind);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  ControlKind kind() const { return kind_; }
  Control* parent() const { return parent_; }
  void setParent(Control* parent);
  // Bumped by every change of a property, so the view mirrors only what changed.
  std::uint64_t revision() const { return revision_; }

  // Caption of labels, panels, buttons, group boxes, tabs; text of edits and combo boxes.
  const std::string& text() const { return text_; }
  // Edits run their change handler when the program changes their text; nothing else does.
  void setText(const std::string& text);
  const std::string& caption() const { return text_; }
  // An edit's text was changed by typing at least once (never cleared, as on the original edit).
  bool modified() const { return modified_; }
  void setCaption(const std::string& caption) { setText(caption); }

  bool visible() const { return visible_; }
  void setVisible(bool visible);
  void show() { setVisible(true); }
  void hide() { setVisible(false); }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  std::int32_t tag() const { return tag_; }
  void setTag(std::int32_t tag);

  const Rect& bounds() const { return bounds_; }
  void setBounds(Rect bounds);
  void setLeft(int left);
  void setTop(int top);
  void setWidth(int width);
  void setHeight(int height);
  int width() const { return bounds_.width; }
  int height() const { return bounds_.height; }

  Color color() const { return color_; }
  void setColor(Color color);
  Color fontColor() const { return fontColor_; }
  void setFontColor(Color color);
  bool bold() const { return bold_; }
  void setBold(bool bold);
  bool fixedPitch() const { return fixedPitch_; }
  void setFixedPitch(bool fixedPitch);
  TextAlign alignment() const { return alignment_; }
  void setAlignment(TextAlign alignment);
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly);
  int maxLength() const { return maxLength_; }
  void setMaxLength(int maxLength);
  Orientation orientation() const { return orientation_; }
  void setOrientation(Orientation orientation);

  // Radio buttons and check boxes. Checking a radio button unchecks the other radio buttons of
  // the same parent. Both run their click handler when the program changes the state
  // (a radio button only when it becomes checked).
  bool checked() const { return checked_; }
  void setChecked(bool checked);
  // A menu item that shows a check mark (its `checked` state) and toggles it when clicked.
  bool checkable() const { return checkable_; }
  void setCheckable(bool checkable);

  // Items of list boxes, combo boxes and tab controls; lines of memos.
  const std::vector<std::string>& items() const { return items_; }
  void setItems(std::vector<std::string> items);
  void addItem(const std::string& item);
  void deleteItem(std::size_t index);
  void clearItems();
  const std::vector<std::string>& lines() const { return items_; }
  void addLine(const std::string& line) { addItem(line); }
  // Selected item of list and combo boxes, tab of tab controls, page of the page control;
  // -1 = none. Changing it from code runs no handler.
  int itemIndex() const { return itemIndex_; }
  void setItemIndex(int index);

  // Track bars, up-downs and progress bars. A track bar's position set from code runs no
  // handler; an up-down writes its position into its associated edit, whose change handler
  // then runs.
  int position() const { return position_; }
  void setPosition(int position);
  int min() const { return min_; }
  int max() const { return max_; }
  void setRange(int min, int max);
  // Track bars: the distance between tick marks (0 = none).
  int tickFrequency() const { return tickFrequency_; }
  void setTickFrequency(int frequency);
  Control* associate() const { return associate_; }
  void setAssociate(Control* edit);

  // Paint boxes, images and the pitch drawing panel own a pixel canvas.
  Canvas* canvas() { return canvas_.get(); }
  const Canvas* canvas() const { return canvas_.get(); }
  void createCanvas(int width, int height, Color fill);

  // Handlers, bound by the main window.
  Handler onClick;
  Handler onChange;
  Handler onDblClick;
  Handler onExit;
  Handler onDropDown;
  KeyHandler onKeyDown;
  MouseHandler onMouseDown;

  // What the user does, as the view reports it.
  void userClick();
  void userSetText(const std::string& text);
  void userSelectItem(int index);
  void userSetPosition(int position);
  void userStep(int delta);  // an up-down arrow
  void userMouseDown(MouseButton button, int x, int y);
  void userDblClick();
  void userKeyDown(int key);
  void userExit();
  void userDropDown();

 private:
  void changed();
  static void run(const Handler& handler, Control& sender);

  FormModel& form_;
  std::string name_;
  ControlKind kind_;
  Control* parent_ = nullptr;
  std::uint64_t revision_ = 0;

  std::string text_;
  bool visible_ = true;
  bool enabled_ = true;
  std::int32_t tag_ = 0;
  Rect bounds_;
  Color color_ = colors::kButtonFace;
  Color fontColor_ = colors::kWindowText;
  bool bold_ = false;
  bool fixedPitch_ = false;
  TextAlign alignment_ = TextAlign::Left;
  bool readOnly_ = false;
  bool modified_ = false;
  int maxLength_ = 0;
  Orientation orientation_ = Orientation::Horizontal;
  bool checked_ = false;
  bool checkable_ = false;
  std::vector<std::string> items_;
  int itemIndex_ = -1;
  int position_ = 0;
  int min_ = 0;
  int max_ = 100;
  int tickFrequency_ = 1;
  Control* associate_ = nullptr;
  std::unique_ptr<Canvas> canvas_;
};

}  // namespace quelin
