// Links every object of the data core without the window layer; it does nothing when run.
int main()
{
    return 0;
}
