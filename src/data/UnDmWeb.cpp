/*
 * Binds the schema upgrade and the price copy to DMQ, refusing the price copy when DMQ is null.
 */
#include "data/UnDmWeb.h"

#include "data/UnDMQ.h"
#include "platform/Database.h"

void AtualizarBanco() { atualizacao::atualizarBanco(AmbienteAtualizacao(DMQ)); }

void AtualizarPrecosProdutos()
{
    if (!DMQ)
        throw platform::DbError(QStringLiteral("O módulo de dados não foi criado."));
    AmbienteAtualizacao(DMQ).atualizarPrecos();
}
