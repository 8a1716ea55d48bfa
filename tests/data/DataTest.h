/*
 * Gives data tests a server and a signed-in device, built in declaration order: the device needs
 * the server's address, and the store and account need the device.
 */
#pragma once

#include <gmock/gmock.h>

#include "server_support/TestServer.h"
#include "store_support/StorePrinters.h"
#include "store_support/TestDevice.h"
#include "support/Await.h"
#include "support/LogCapture.h"
#include "support/Printers.h"

/// A server, and Ada's device, signed in.
class DataTest : public testing::Test {
protected:
    LogCapture log;
    TestServer server;
    TestDevice device{server.Url()};
    DocumentStore& store = device.Store();
    const QString uid = device.CreateAccount("ada@example.org");
};
