#pragma once

// The find dialog's database work, without widgets (the dialog is UnPesquisa).

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

// Key and name of every row of `tabela`, by key. The names come from callers, so only the
// catalogue's own spelling goes into the statement (platform/Schema.h): a table or column that
// does not exist throws platform::DbError. With `tipoProduto`, only the rows of that product
// type (COD_TPR, bound as a parameter).
QList<QVariantList> LinhasPesquisa(const QString &tabela, const QString &chave, const QString &nome,
                                   const std::optional<QString> &tipoProduto);
