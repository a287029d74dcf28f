#include "RegistoSeparado.h"

namespace qrx {

RegistoSeparado::RegistoSeparado(QChar separador, Fim fim) : m_separador(separador), m_fim(fim) {}

void RegistoSeparado::acrescenta(const QString &nome, const QString &valor)
{
    QString campo = valor;
    const int separadores = int(campo.count(m_separador));
    if (separadores > 0) {
        campo.replace(m_separador, QLatin1Char(' '));
        m_substituidos += separadores;
    }
    if (m_fim == Fim::SemSeparador && !m_campos.isEmpty())
        m_texto += m_separador;
    m_campos.append({nome, int(m_texto.size()), int(campo.size())});
    m_texto += campo;
    if (m_fim == Fim::ComSeparador)
        m_texto += m_separador;
}

} // namespace qrx
