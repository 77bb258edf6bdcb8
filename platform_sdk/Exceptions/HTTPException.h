/*
 * Carries a failed platform request as a PlatformException together with the platform's error
 * body. The two derived classes differ only in the retry flag they pass up, so one handler for
 * HTTPException receives both.
 */
#pragma once

#include <exception>

#include "platform_sdk/Exceptions/PlatformException.h"
#include "platform_sdk/Model/HttpError.h"

namespace Brennic::Platform::Sdk::Exceptions {

// A platform reply that is an error, with the platform's error body.
class HTTPException : public PlatformException {
 public:
  // The message is the same fixed text for each HTTP error, so what went wrong must be read from
  // Details or the cause.
  HTTPException(bool retriable, std::exception_ptr cause, Model::HttpError error)
      : PlatformException(retriable, "HTTP REQUEST FAILED", std::move(cause)), Details(std::move(error)) {}

  Model::HttpError Details;
};

class RetriableHTTPException : public HTTPException {
 public:
  RetriableHTTPException(std::exception_ptr cause, Model::HttpError error)
      : HTTPException(true, std::move(cause), std::move(error)) {}
};

class UnretriableHTTPException : public HTTPException {
 public:
  UnretriableHTTPException(std::exception_ptr cause, Model::HttpError error)
      : HTTPException(false, std::move(cause), std::move(error)) {}
};

}  // namespace Brennic::Platform::Sdk::Exceptions
