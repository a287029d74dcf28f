#pragma once

#include <qrxCoreBrowseFolder/qrxcorebrowsefolder_export.h>

#include <QString>
#include <QtGlobal>

#include <exception>
#include <string>

namespace qrx {

// What the library raises to its client: the error number, its source
// ("qrxCoreBrowseFolder.cBrowseForFolder") and the description. It mirrors the error type of
// the rest of the suite; it is its own class because client programs get only this package.
class QRXCOREBROWSEFOLDER_EXPORT ErroBrowseFolder : public std::exception {
public:
    ErroBrowseFolder(qint32 numero, QString origem, QString descricao);
    ~ErroBrowseFolder() override;
    ErroBrowseFolder(const ErroBrowseFolder &) = default;
    ErroBrowseFolder &operator=(const ErroBrowseFolder &) = default;

    qint32 numero() const noexcept { return m_numero; }
    const QString &origem() const noexcept { return m_origem; }
    const QString &descricao() const noexcept { return m_descricao; }

    // "Erro <n> (<description>)".
    QString textoCompleto() const;

    const char *what() const noexcept override;

private:
    qint32 m_numero;
    QString m_origem;
    QString m_descricao;
    std::string m_what;
};

} // namespace qrx
