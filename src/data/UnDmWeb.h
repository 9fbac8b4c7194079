#pragma once

// Schema upgrade: brings the database to the current version at every start.
// Throws platform::DbError when a step fails outside its guarded main statement.
void AtualizarBanco();
