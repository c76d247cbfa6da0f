// The standard exception family the framework and game raise, mirroring the class library's errors.
// Message and parameter name are kept apart so callers and tests compare the fields, not a composed text.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace System {

class Exception : public std::exception {
public:
  Exception() = default;
  explicit Exception(std::string message) : message_(std::move(message)) {}

  const std::string& Message() const noexcept { return message_; }
  // The simple type name, as the exception log line shows it ("TypeName: message").
  virtual const char* TypeName() const noexcept { return "Exception"; }
  const char* what() const noexcept override { return message_.c_str(); }

private:
  std::string message_;
};

#define ZELVANE_EXCEPTION(Name, Base)                                      \
  class Name : public Base {                                               \
  public:                                                                  \
    using Base::Base;                                                      \
    const char* TypeName() const noexcept override { return #Name; }       \
  }

ZELVANE_EXCEPTION(SystemException, Exception);
ZELVANE_EXCEPTION(InvalidOperationException, SystemException);
ZELVANE_EXCEPTION(NotSupportedException, SystemException);
ZELVANE_EXCEPTION(NotImplementedException, SystemException);
ZELVANE_EXCEPTION(FormatException, SystemException);
ZELVANE_EXCEPTION(InvalidCastException, SystemException);
ZELVANE_EXCEPTION(NullReferenceException, SystemException);
ZELVANE_EXCEPTION(IndexOutOfRangeException, SystemException);
ZELVANE_EXCEPTION(KeyNotFoundException, SystemException);
ZELVANE_EXCEPTION(TimeoutException, SystemException);
ZELVANE_EXCEPTION(ArithmeticException, SystemException);
ZELVANE_EXCEPTION(OverflowException, ArithmeticException);
ZELVANE_EXCEPTION(CryptographicException, SystemException);
ZELVANE_EXCEPTION(IOException, SystemException);
ZELVANE_EXCEPTION(FileNotFoundException, IOException);
ZELVANE_EXCEPTION(DirectoryNotFoundException, IOException);
ZELVANE_EXCEPTION(OperationCanceledException, SystemException);

// An argument error carries the parameter's name beside its message.
class ArgumentException : public SystemException {
public:
  ArgumentException() = default;
  explicit ArgumentException(std::string message, std::string paramName = {})
      : SystemException(std::move(message)), paramName_(std::move(paramName)) {}

  const std::string& ParamName() const noexcept { return paramName_; }
  const char* TypeName() const noexcept override { return "ArgumentException"; }

private:
  std::string paramName_;
};

// Argument-null and out-of-range errors take the parameter name first, as the class library does.
class ArgumentNullException : public ArgumentException {
public:
  explicit ArgumentNullException(std::string paramName, std::string message = {})
      : ArgumentException(std::move(message), std::move(paramName)) {}
  const char* TypeName() const noexcept override { return "ArgumentNullException"; }
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
  explicit ArgumentOutOfRangeException(std::string paramName, std::string message = {})
      : ArgumentException(std::move(message), std::move(paramName)) {}
  const char* TypeName() const noexcept override { return "ArgumentOutOfRangeException"; }
};

#undef ZELVANE_EXCEPTION

}  // namespace System
