#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Date routines shared by every window.
QDateTime DataSemHora(const QDateTime &value);
QDate DataSemHora(const QDate &value);
// True when `text` is a date in dd/mm/yyyy; otherwise shows "A data não é válida!" and gives false.
bool ValidaData(const QString &text);
// `months` later (or earlier), the day clamped to the month's end; 0 or more months.
QDate SomaMeses(const QDate &date, int months);
QDate SubtraiMeses(const QDate &date, int months);
int AnoData(const QDate &date);
int MesData(const QDate &date);
int DiaData(const QDate &date);
