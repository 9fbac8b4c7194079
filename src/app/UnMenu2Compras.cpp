// The main window's purchase and order actions.
#include "app/UnMenu2.h"

#include "sales/UnCompra.h"
#include "sales/UnPedido.h"

void TFrMenu2::AcCompraExecute()
{
    if (!FrCompra)
        FrCompra = new TFrCompra(this);
    FrCompra->exec();
}

void TFrMenu2::AcMontarPedidoExecute()
{
    if (!FrPedidos)
        FrPedidos = new TFrPedidos(this);
    FrPedidos->exec();
}
