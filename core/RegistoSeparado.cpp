#include "RegistoSeparado.h"

namespace qrx {

RegistoSeparado::RegistoSeparado(QChar separador) : m_separador(separador) {}

void RegistoSeparado::acrescenta(const QString &nome, const QString &valor)
{
    junta(nome, valor, true);
}

void RegistoSeparado::acrescentaSemSeparador(const QString &nome, const QString &valor)
{
    junta(nome, valor, false);
}

void RegistoSeparado::junta(const QString &nome, const QString &valor, bool comSeparador)
{
    QString campo = valor;
    const int separadores = int(campo.count(m_separador));
    if (separadores > 0) {
        campo.replace(m_separador, QLatin1Char(' '));
        m_substituidos += separadores;
    }
    m_campos.append({nome, int(m_texto.size()), int(campo.size())});
    m_texto += campo;
    if (comSeparador)
        m_texto += m_separador;
}

} // namespace qrx
