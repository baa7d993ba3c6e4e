#include "fake_process_query.h"

#include <cstdio>

namespace orv {
namespace {

std::string hex(uintptr_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

uint32_t FakeProcessQuery::windowProcessId(WindowHandle window) {
  calls.push_back("windowProcessId " + hex(window));
  return processId;
}

ProcessQuery::ProcessHandle FakeProcessQuery::openProcess(uint32_t access, uint32_t id) {
  calls.push_back("openProcess " + hex(access) + " " + std::to_string(id));
  if (processHandle != 0) ++opened;
  return processHandle;
}

ModuleListing FakeProcessQuery::firstModule(ProcessHandle process, uint32_t filter, ModuleHandle& first) {
  calls.push_back("firstModule " + hex(process) + " " + std::to_string(filter));
  if (filteredListingMissing) return ModuleListing::unavailable;
  if (modulesListed) first = executableModule;
  return modulesListed ? ModuleListing::listed : ModuleListing::failed;
}

bool FakeProcessQuery::firstModuleWithoutFilter(ProcessHandle process, ModuleHandle& first) {
  calls.push_back("firstModuleWithoutFilter " + hex(process));
  if (modulesListed) first = executableModule;
  return modulesListed;
}

ModuleFileName FakeProcessQuery::moduleFileName(ProcessHandle process, ModuleHandle module, int size) {
  calls.push_back("moduleFileName " + hex(process) + " " + hex(module) + " " + std::to_string(size));
  return {fileName, fileNameExact};
}

void FakeProcessQuery::closeHandle(ProcessHandle process) {
  calls.push_back("closeHandle " + hex(process));
  ++closed;
}

}  // namespace orv
