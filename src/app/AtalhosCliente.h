#pragma once

class TFrCliente;

// The customer register's shortcuts to the windows of the other subsystems (follow-up, photos,
// referrals, the three sales, cheques, slips): the register cannot reach the sales, so the
// program wires them once, when it creates the register.
void LigarAtalhosCliente(TFrCliente &cliente);
