// A shared library for the loader's test.
extern "C" __attribute__((visibility("default"))) int VeskTestAnswer(int x)
{
    return 42 + x;
}
