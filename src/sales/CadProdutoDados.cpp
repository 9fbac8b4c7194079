/*
 * Tells whether a product code is still named by a sale or purchase line.
 */
#include "sales/CadProdutoDados.h"

#include "platform/Database.h"
#include "platform/Text.h"

bool ProdutoEmUso(const QString &codPro)
{
    const std::optional<qint64> cod = platform::codeNumber(codPro);
    if (!cod)
        return false;
    // A row comes back only when one EXISTS holds, so validity is the answer.
    return platform::scalar(QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM DVENDA WHERE COD_PRO = ?)"
                                           " OR EXISTS (SELECT 1 FROM DCOMPRA WHERE COD_PRO = ?)"),
                            {*cod, *cod})
        .isValid();
}
