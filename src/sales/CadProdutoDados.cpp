#include "sales/CadProdutoDados.h"

#include "platform/Database.h"

bool ProdutoEmUso(const QString &codPro)
{
    bool ok = false;
    const qint64 cod = codPro.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    return platform::scalar(QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM DVENDA WHERE COD_PRO = ?)"
                                           " OR EXISTS (SELECT 1 FROM DCOMPRA WHERE COD_PRO = ?)"),
                            {cod, cod})
        .isValid();
}
