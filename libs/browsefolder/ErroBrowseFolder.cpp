/*
 * Builds the what() text once, so the returned pointer stays valid for the object's life: number
 * 5, description "x", source "y" give "Erro 5 (x) [y]"; an empty source adds no brackets.
 */
#include <qrxCoreBrowseFolder/ErroBrowseFolder.h>

namespace qrx {

ErroBrowseFolder::ErroBrowseFolder(qint32 numero, QString origem, QString descricao)
    : m_numero(numero), m_origem(std::move(origem)), m_descricao(std::move(descricao))
{
    m_what = textoCompleto().toStdString();
    if (!m_origem.isEmpty())
        m_what += " [" + m_origem.toStdString() + "]";
}

ErroBrowseFolder::~ErroBrowseFolder() = default;

QString ErroBrowseFolder::textoCompleto() const
{
    return QStringLiteral("Erro %1 (%2)").arg(m_numero).arg(m_descricao);
}

const char *ErroBrowseFolder::what() const noexcept
{
    return m_what.c_str();
}

} // namespace qrx
