/*
 * Hands the register controller its two confirmations, message box and column lengths.
 */
#include "data/Cadastro.h"

#include "data/ColumnLengths.h"
#include "data/Mensagem.h"

platform::RegisterPrompts MensagensCadastro()
{
    return {&ConfirmaAlteracao, &ConfirmaExclusao, [](const QString &text) { Mensagem(text); }, &columnLength};
}
