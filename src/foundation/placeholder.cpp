namespace drafel { int placeholder = 0; }
