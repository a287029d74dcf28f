#pragma once

#include <QString>
#include <QStringList>

namespace qrx {

// What an export type delivers after a run: the files in order, by one way, then the files to
// open with the desktop's program for them.
struct PedidoEntrega {
    enum class Modo { Nenhuma, FTP, SFTP, Email };

    struct Email {
        QString de;
        QString para;
        QString assunto;
        QString corpo;
        QString textoEnviado;     // told when the server accepted it; "" says nothing
        QString textoNaoEnviado;  // told when it did not
    };

    Modo modo = Modo::Nenhuma;
    QStringList ficheiros;
    Email email;
    QStringList abrir;

    bool vazio() const { return modo == Modo::Nenhuma && abrir.isEmpty(); }
};

// "Não foram enviados os ficheiros: a, b", the result of an upload that left files behind.
QString textoNaoEnviados(const QStringList &ficheiros);

// How a delivery ended.
struct ResultadoEntrega {
    enum class Estado { NaoPedida, Omitida, Feita, Falhou };
    Estado estado = Estado::NaoPedida;
    QString mensagem;   // what failed; "" when done
};

} // namespace qrx
