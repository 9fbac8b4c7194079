#pragma once

#include "platform/Currency.h"

#include <QString>

// The regional currency text without grouping or trailing zero decimals: 10.00 -> "10",
// 12.50 -> "12,5", 1234.50 -> "1234,5". The credit question and the credit statement show it.
QString textoMoeda(platform::Currency value);
