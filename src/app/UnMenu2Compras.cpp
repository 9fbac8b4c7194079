// The main window's purchase and order actions.
#include "app/UnMenu2.h"

#include "sales/UnCompra.h"
#include "sales/UnPedido.h"

void TFrMenu2::AcCompraExecute() { TFrCompra::instance(this)->exec(); }

void TFrMenu2::AcMontarPedidoExecute() { TFrPedidos::instance(this)->exec(); }
