#include <gtest/gtest.h>

#include <functional>

#include "model/control.h"
#include "model/form_model.h"

namespace quelin {
namespace {

// The view mirrors a control only when its revision moved, so setting a value a control
// already holds must not count as a change.
TEST(ControlRevision, MovesOnlyWhenAValueChanges) {
  FormModel form;
  Control panel{form, "Panel1", ControlKind::Panel};
  Control list{form, "ListBox1", ControlKind::ListBox};
  const std::function<void()> setters[] = {
      [&] { panel.setCaption(" Connected"); }, [&] { panel.setVisible(false); },
      [&] { panel.setEnabled(false); },        [&] { panel.setBounds({1, 2, 3, 4}); },
      [&] { panel.setColor({1, 2, 3}); },      [&] { panel.setBold(true); },
      [&] { panel.setFixedPitch(true); },      [&] { panel.setAlignment(TextAlign::Right); },
      [&] { panel.setReadOnly(true); },        [&] { panel.setMaxLength(5); },
      [&] { panel.setParent(&list); },         [&] { list.setItems({"a", "b"}); },
  };
  for (const auto& set : setters) {
    set();
    const std::uint64_t once = form.revision();
    set();
    EXPECT_EQ(form.revision(), once);
  }
  list.setItems({"a", "c"});
  EXPECT_GT(list.revision(), 0u);
}

}  // namespace
}  // namespace quelin
