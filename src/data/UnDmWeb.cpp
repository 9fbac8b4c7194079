#include "data/UnDmWeb.h"

void AtualizarBanco()
{
}
