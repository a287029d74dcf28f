/*
 * Builds a separated record field by field. It keeps the joined text and, for each field, its
 * name, offset and length within that text. The two single-field calls go through junta, while the
 * merging overload copies another record's fields with their offsets shifted. m_colado carries
 * between calls whether the last field asked for no separator after it.
 */
#include "RegistoSeparado.h"

namespace qrx {

RegistoSeparado::RegistoSeparado(QChar separador, Fim fim) : m_separador(separador), m_fim(fim) {}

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
    // Records have tens of fields: room for them at once rather than step by step.
    if (m_campos.isEmpty()) {
        m_campos.reserve(32);
        m_texto.reserve(256);
    }
    // Under SemSeparador the separator goes before every field but the first, giving "a;b". A
    // field after one added without a separator joins it directly.
    if (m_fim == Fim::SemSeparador && !m_campos.isEmpty() && !m_colado)
        m_texto += m_separador;
    // The recorded length stays right after replacement, since each separator becomes exactly one
    // blank.
    m_campos.append({nome, int(m_texto.size()), int(valor.size())});
    const int separadores = int(valor.count(m_separador));
    if (separadores > 0) {
        m_texto += QString(valor).replace(m_separador, QLatin1Char(' '));
        m_substituidos += separadores;
    } else {
        m_texto += valor;
    }
    // Under ComSeparador each field is followed by the separator ("a+b+") unless the caller asked
    // for none.
    if (m_fim == Fim::ComSeparador && comSeparador)
        m_texto += m_separador;
    m_colado = !comSeparador;
}

void RegistoSeparado::acrescenta(const RegistoSeparado &outro)
{
    if (outro.m_campos.isEmpty())
        return;
    if (m_campos.isEmpty()) {
        m_campos.reserve(32);
        m_texto.reserve(256);
    }
    if (m_fim == Fim::SemSeparador && !m_campos.isEmpty() && !m_colado)
        m_texto += m_separador;
    // Offsets shift by the current length: after "a+", a field at 0 in the other record lands at
    // 2.
    const int inicio = int(m_texto.size());
    for (const Campo &c : outro.m_campos)
        m_campos.append({c.nome, inicio + c.inicio, c.comprimento});
    m_texto += outro.m_texto;
    m_substituidos += outro.m_substituidos;
    // The merged record's last field decides whether the next field is joined directly.
    m_colado = outro.m_colado;
}

} // namespace qrx
