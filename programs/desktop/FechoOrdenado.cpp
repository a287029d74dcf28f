#include "FechoOrdenado.h"

#include <QApplication>

#include <csignal>

namespace qrx {

namespace {

// A signal handler may only set a flag; the event loop looks at it.
volatile std::sig_atomic_t pedidoFecho = 0;

extern "C" void registaPedido(int)
{
    pedidoFecho = 1;
}

} // namespace

FechoOrdenado::FechoOrdenado(QObject *parent) : QObject(parent)
{
    pedidoFecho = 0;
    std::signal(SIGTERM, registaPedido);
    std::signal(SIGINT, registaPedido);
    m_verificacao.setInterval(100);
    connect(&m_verificacao, &QTimer::timeout, this, [] {
        if (pedidoFecho) {
            pedidoFecho = 0;
            QApplication::closeAllWindows();
        }
    });
    m_verificacao.start();
}

FechoOrdenado::~FechoOrdenado()
{
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

} // namespace qrx
