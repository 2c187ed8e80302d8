#pragma once

namespace quelin {

class TForm1;

// The configuration transfers (reading the voice memory for a file, writing a file's into the
// instrument) take the file buttons, the table tabs and the page control away and show
// ProgressBar2 at 0; they give them back as they end, unless a notice stays up, in which case
// "OK" does.
void takeConfigurationTransferControls(TForm1& form);
void giveBackConfigurationTransferControls(TForm1& form);

}  // namespace quelin
