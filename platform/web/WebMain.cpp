// Almanor on a web page: the program runs on the page's platform; when it ends, its last
// screen stays on the page.
#include "app/StartUp.h"
#include "platform/web/WebPlatform.h"

int main() {
  almanor::WebPlatform page;
  almanor::ProgramContext ctx(page.Services());
  const int status = almanor::StartUp(ctx);
  page.Finish(status);
  return status;
}
