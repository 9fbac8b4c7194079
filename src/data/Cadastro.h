#pragma once

#include "platform/RegisterController.h"

// The register controller's questions and messages in the system's own words: "Confirma a
// alteração?", "Confirma a exclusão do registro?" and the translated plain message box; and the
// text columns' lengths (data/ColumnLengths.h).
platform::RegisterPrompts MensagensCadastro();
