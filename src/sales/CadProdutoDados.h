#pragma once

#include <QString>

// True when sale or purchase lines name the product: deleting it would leave those lines
// pointing at nothing (their sales would drop out of the reports that join the product).
bool ProdutoEmUso(const QString &codPro);
