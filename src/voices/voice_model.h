#pragma once

// The voice parameter model in one include: the voice record and the configuration image, the
// parameter descriptor tables and their lookups, the parameter list's rows, and the voice and
// attack numbering.

#include "voices/configuration_image.h"
#include "voices/descriptor_tables.h"
#include "voices/parameter_rows.h"
#include "voices/voice_numbering.h"
#include "voices/voice_record.h"
