public class Main {
    public static void main(String[] args) {
        System.out.println(new Helper().twice(2));
    }
}

public class Helper {
    int twice(int a) {
        return a * 2;
    }
}
